#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/CancellationToken.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioSourceObject.h"
#include "game/audio/SoundsStorage.h"
#include "game/core/Enums.h"

namespace game {

// Every sound of the game goes through here: others raise a request with a sound type, the
// manager plays the sound's entry on a free source of its pool. The pool grows when all sources
// are busy and never shrinks.
class SoundManager : public engine::Component {
public:
    // Global switches, set from the profile; a looping sound stops at its next check.
    static inline bool CanPlayMusic = true;
    static inline bool CanPlaySounds = true;

    static inline engine::Event<SoundType> PlaySomeSoundOnce{"SoundManager.PlaySomeSoundOnce"};
    static inline engine::Event<SoundType, std::function<bool()>> PlaySomeSoundContinuous{
        "SoundManager.PlaySomeSoundContinuous"};
    static inline engine::Event<SoundType> StopSomeSoundNow{"SoundManager.StopSomeSoundNow"};
    static inline engine::Event<> StopAllSoundNow{"SoundManager.StopAllSoundNow"};
    static inline engine::Event<> StopAllSoundWithoutMelodyNow{
        "SoundManager.StopAllSoundWithoutMelodyNow"};

    const SoundsStorage* soundStorageSO = nullptr;
    engine::Scene::Template audioSourcePrefab;  // makes an object with an AudioSourceObject
    engine::GameObject* audioParent = nullptr;
    int deffaultAudioSourcesCount = 10;
    int dellayToCheskSoundMs = 250;
    std::vector<AudioSourceObject*> audioSourceObjects;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Music plays while CanPlayMusic; every other type, in-game melody included, while
    // CanPlaySounds.
    static bool MayPlay(SoundType type);

    void PlaySoundOnce(SoundType type);
    void PlaySoundContinuous(SoundType type, std::function<bool()> condition);
    void StopSomeSound(SoundType type);
    void StopAllSound();
    void StopAllSoundNotMusic();
    AudioSourceObject* GetFreeAudioSource();
    // Whether the first source last given this type is still busy.
    bool CheckSource(SoundType type) const;
    void AddAudioSource();
    void PrepareStartingAudioSources();

private:
    engine::Routine KeepPlaying(SoundType type, std::function<bool()> condition,
                                engine::CancellationToken token);
    const SomeSound* Sound(SoundType type) const {
        return soundStorageSO ? soundStorageSO->GetConcreteSound(type) : nullptr;
    }

    engine::CancellationTokenSource tokenSource_;
};

}  // namespace game
