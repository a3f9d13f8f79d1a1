#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one clip at a time through the current audio backend. Whether it is playing comes from
// the backend's voice, or, when the backend gave none (no sound card), from the clip's length
// measured on the scene's real-time clock: a looping source plays until stopped.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;

    // Starts the clip from its beginning, stopping what was playing. Without a clip nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Sends a changed volume to the playing voice.
    void ApplyVolume();

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    double Now() const;

    AudioBackend::Voice voice_ = 0;
    AudioBackend* backend_ = nullptr;  // the backend that owns voice_
    bool playing_ = false;
    bool looping_ = false;
    double startedAt_ = 0;
    double length_ = 0;
};

}  // namespace engine
