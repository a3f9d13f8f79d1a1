#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace app {

// Sound through the page's Web Audio context: each clip becomes one AudioBuffer at its own rate
// (the browser resamples), each voice a buffer source through its own gain. Browsers keep the
// context suspended until the first touch, click or key; until then nothing plays and every
// source times its clip itself, as without a sound card.
class WebAudioBackend : public engine::AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    Voice Play(const engine::AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    // The whole mix holds while the game stands still and goes on where it was.
    void SetPaused(bool paused);
    // Whether the browser still holds sound back (no touch yet).
    static bool Held();

private:
    struct Buffer {
        engine::AudioClipPtr clip;  // keeps the key alive while its buffer is in the page
        int buffer = 0;
    };
    std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
    Voice nextVoice_ = 1;
    int nextBuffer_ = 1;
    bool paused_ = false;
};

}  // namespace app
