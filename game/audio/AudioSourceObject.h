#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/routine/CancellationToken.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/audio/SoundsStorage.h"
#include "game/core/Enums.h"

namespace game {

// One pooled sound player: busy with one sound type, or free. A one-shot sound frees it at the
// first release check after the clip has ended.
class AudioSourceObject : public engine::Component {
public:
    int dellayToCheskSoundMs = 250;
    engine::AudioSource* audioSource = nullptr;
    SoundType SourceSoundType = SoundType::None;
    bool IsBusy = false;

    void Awake() override;
    void OnDestroy() override;

    // Nothing happens for a missing sound or one without clips: the source stays free.
    void PlaySound(const SomeSound* someSound, bool isLoop);
    void StopSound();

private:
    engine::Routine CheckFoRelease(engine::CancellationToken token);

    engine::CancellationTokenSource tokenSource_;
};

}  // namespace game
