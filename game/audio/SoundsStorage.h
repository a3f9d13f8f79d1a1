#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/core/Enums.h"

namespace game {

// One sound of the game: interchangeable clip variants (one is picked at random per playback)
// and the volume they play at.
struct SomeSound {
    SoundType soundType = SoundType::None;
    float soundVolume = 1.0f;
    std::vector<engine::AudioClipPtr> audioClip;
};

// The game's sounds, as authored.
class SoundsStorage {
public:
    std::vector<SomeSound> someSounds;

    // The first entry of that type, or null.
    const SomeSound* GetConcreteSound(SoundType type) const;
    // For controls wired to a sound: raise the manager's request, when it has a handler.
    void SomeSoundPlay(SoundType type) const;
    void SomeSoundPlayContinuous(SoundType type, std::function<bool()> condition) const;
};

}  // namespace game
