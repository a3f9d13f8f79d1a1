/*
 * Turns sound requests raised through static events into playback on a pool of sources. Awake
 * fills the pool, and the handlers are bound from OnEnable to OnDisable. A one-shot takes the
 * first free source, which frees itself after its clip, while a continuous sound gets a
 * KeepPlaying routine that polls until its condition, the player's switch or the token ends it.
 */
#include "game/audio/SoundManager.h"

#include "engine/scene/GameObject.h"

namespace game {

void SoundManager::Awake() {
    PrepareStartingAudioSources();
}

void SoundManager::OnEnable() {
    PlaySomeSoundOnce.Add(this, &SoundManager::PlaySoundOnce);
    PlaySomeSoundContinuous.Add(this, &SoundManager::PlaySoundContinuous);
    StopSomeSoundNow.Add(this, &SoundManager::StopSomeSound);
    StopAllSoundNow.Add(this, &SoundManager::StopAllSound);
    StopAllSoundWithoutMelodyNow.Add(this, &SoundManager::StopAllSoundNotMusic);
    // The old source is not cancelled: routines started before keep their token.
    tokenSource_ = engine::CancellationTokenSource();
}

// Only unbinds the handlers, which the static events would otherwise keep. No source is stopped
// and no token cancelled, so a KeepPlaying routine polls on while the manager is disabled.
void SoundManager::OnDisable() {
    PlaySomeSoundOnce.Remove(this, &SoundManager::PlaySoundOnce);
    PlaySomeSoundContinuous.Remove(this, &SoundManager::PlaySoundContinuous);
    StopSomeSoundNow.Remove(this, &SoundManager::StopSomeSound);
    StopAllSoundNow.Remove(this, &SoundManager::StopAllSound);
    StopAllSoundWithoutMelodyNow.Remove(this, &SoundManager::StopAllSoundNotMusic);
}

void SoundManager::OnDestroy() {
    tokenSource_.Cancel();
}

bool SoundManager::MayPlay(SoundType type) {
    return type == SoundType::MainMelody ? CanPlayMusic : CanPlaySounds;
}

void SoundManager::PrepareStartingAudioSources() {
    for (int i = 0; i < deffaultAudioSourcesCount; ++i)
        AddAudioSource();
}

void SoundManager::AddAudioSource() {
    if (!audioSourcePrefab) return;
    engine::GameObject& o = scene().Instantiate(audioSourcePrefab, audioParent);
    if (auto* source = o.GetComponent<AudioSourceObject>()) audioSourceObjects.push_back(source);
}

// With ten busy sources, the next request adds an eleventh and the second pass returns it, since a
// new source starts free. If the pool did not grow, another pass could not help, so the loop ends
// with null.
AudioSourceObject* SoundManager::GetFreeAudioSource() {
    for (;;) {
        for (AudioSourceObject* source : audioSourceObjects) {
            if (!source->IsBusy) return source;
        }
        const size_t before = audioSourceObjects.size();
        AddAudioSource();
        if (audioSourceObjects.size() == before) return nullptr;  // no template to grow from
    }
}

bool SoundManager::CheckSource(SoundType type) const {
    for (const AudioSourceObject* source : audioSourceObjects) {
        // The first match decides. PlaySound sets type and busy flag together and StopSound clears
        // both, so a freed source no longer matches its old type.
        if (source->SourceSoundType == type) return source->IsBusy;
    }
    return false;
}

void SoundManager::PlaySoundOnce(SoundType type) {
    if (!MayPlay(type)) return;
    if (AudioSourceObject* source = GetFreeAudioSource()) source->PlaySound(Sound(type), false);
}

void SoundManager::PlaySoundContinuous(SoundType type, std::function<bool()> condition) {
    // Timer-based like the sources' release checks: it runs whether the manager is active or not.
    scene().routines.StartAsync(KeepPlaying(type, std::move(condition), tokenSource_.Token()));
}

engine::Routine SoundManager::KeepPlaying(SoundType type, std::function<bool()> condition,
                                          engine::CancellationToken token) {
    // A type that is already playing is not started twice; the second request ends here and its
    // condition is dropped.
    if (CheckSource(type) || !MayPlay(type)) co_return;
    AudioSourceObject* source = GetFreeAudioSource();
    if (!source) co_return;
    source->PlaySound(Sound(type), true);
    // It does not watch its source: a stop request leaves it polling until one of these holds,
    // and then it stops the same source, whatever that plays by then.
    while (!token.IsCancellationRequested() && (!condition || condition()) && MayPlay(type))
        co_await engine::DelayRealtime(dellayToCheskSoundMs, token);
    // The token is cancelled when the manager is destroyed, and the source pointer must not be
    // used after that.
    if (!token.IsCancellationRequested()) source->StopSound();
}

void SoundManager::StopSomeSound(SoundType type) {
    for (AudioSourceObject* source : audioSourceObjects) {
        if (source->SourceSoundType == type) source->StopSound();
    }
}

void SoundManager::StopAllSound() {
    for (AudioSourceObject* source : audioSourceObjects)
        source->StopSound();
}

// Free sources have type None and are stopped too, which leaves them free.
void SoundManager::StopAllSoundNotMusic() {
    for (AudioSourceObject* source : audioSourceObjects) {
        if (source->SourceSoundType != SoundType::MainMelody) source->StopSound();
    }
}

}  // namespace game
