/*
 * Holds at most one backend voice for the component: Play and Stop change the voice, its backend
 * and the playing flag together, and isPlaying answers from them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/Scene.h"

namespace engine {

double AudioSource::Now() const {
    return scene().time.realtimeSinceStartup;
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    backend_ = &AudioBackend::Current();
    voice_ = backend_->Play(clip, volume, loop);
    playing_ = true;
    // Copied so that a later change to loop doesn't alter how a playback without a voice is
    // judged.
    looping_ = loop;
    startedAt_ = Now();
    length_ = clip->length();
}

void AudioSource::Stop() {
    if (voice_ != 0 && backend_) backend_->Stop(voice_);
    voice_ = 0;
    backend_ = nullptr;
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (voice_ != 0) return backend_->IsPlaying(voice_);
    return looping_ || Now() - startedAt_ < length_;
}

void AudioSource::ApplyVolume() {
    if (voice_ != 0 && backend_) backend_->SetVolume(voice_, volume);
}

}  // namespace engine
