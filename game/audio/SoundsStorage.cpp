/*
 * Finds a sound by a linear search, so the earlier of two entries with the same type wins, and
 * forwards play requests to SoundManager's static events, so callers need no pointer to the
 * manager.
 */
#include "game/audio/SoundsStorage.h"

#include "game/audio/SoundManager.h"

namespace game {

const SomeSound* SoundsStorage::GetConcreteSound(SoundType type) const {
    for (const SomeSound& sound : someSounds) {
        if (sound.soundType == type) return &sound;
    }
    return nullptr;
}

void SoundsStorage::SomeSoundPlay(SoundType type) const {
    if (SoundManager::PlaySomeSoundOnce.HandlerCount() > 0)
        SoundManager::PlaySomeSoundOnce.Raise(type);
}

void SoundsStorage::SomeSoundPlayContinuous(SoundType type, std::function<bool()> condition) const {
    if (SoundManager::PlaySomeSoundContinuous.HandlerCount() > 0)
        SoundManager::PlaySomeSoundContinuous.Raise(type, std::move(condition));
}

}  // namespace game
