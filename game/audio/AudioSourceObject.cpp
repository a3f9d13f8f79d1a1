#include "game/audio/AudioSourceObject.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

void AudioSourceObject::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void AudioSourceObject::OnDestroy() {
    tokenSource_.Cancel();
}

void AudioSourceObject::PlaySound(const SomeSound* someSound, bool isLoop) {
    if (!someSound || someSound->audioClip.empty() || !audioSource) return;
    audioSource->loop = isLoop;
    IsBusy = true;
    SourceSoundType = someSound->soundType;
    const auto& clips = someSound->audioClip;
    // One variant needs no draw; the game's random stream stays as it was.
    const size_t pick =
        clips.size() == 1
            ? 0
            : static_cast<size_t>(scene().random.Range(0, static_cast<int>(clips.size())));
    audioSource->clip = clips[pick];
    audioSource->volume = someSound->soundVolume;
    if (audioSource->clip) audioSource->Play();
    // Timer-based, not the object's routine: it runs on whether the object is active or not.
    if (!isLoop) scene().routines.StartAsync(CheckFoRelease(tokenSource_.Token()));
}

void AudioSourceObject::StopSound() {
    if (audioSource) {
        audioSource->Stop();
        audioSource->loop = false;
    }
    SourceSoundType = SoundType::None;
    IsBusy = false;
}

engine::Routine AudioSourceObject::CheckFoRelease(engine::CancellationToken token) {
    while (!token.IsCancellationRequested() && audioSource->isPlaying())
        co_await engine::DelayRealtime(dellayToCheskSoundMs, token);
    if (!token.IsCancellationRequested()) StopSound();
}

}  // namespace game
