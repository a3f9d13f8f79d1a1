#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// Where audio sources send their sound: the app plugs in the sound card, headless runs keep the
// null backend. A voice is a number the backend hands out for one playback; 0 is no voice.
class AudioBackend {
public:
    using Voice = unsigned;

    virtual ~AudioBackend() = default;
    // Starts the clip; 0 when nothing could play (the source then times the clip itself).
    virtual Voice Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;

    // The backend audio sources use; never null (the null backend when none was set).
    static AudioBackend& Current();
    // Null puts the null backend back. The backend must outlive every playing source.
    static void SetCurrent(AudioBackend* backend);
};

// Plays nothing and has no voices: sources time their clips on the scene's real-time clock, so
// a headless run sees the same playing and ending as one with a sound card.
class NullAudioBackend : public AudioBackend {
public:
    Voice Play(const AudioClipPtr&, float, bool) override { return 0; }
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}
    bool IsPlaying(Voice) const override { return false; }
};

}  // namespace engine
