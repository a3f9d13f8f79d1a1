#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace app {

// The sound card through SDL_mixer: each voice is a mixer channel, each clip converted once to
// the device's format and kept as long as the backend lives.
class MixerAudioBackend : public engine::AudioBackend {
public:
    // Null after one warning line on `warnings` when no audio device opens.
    static std::unique_ptr<MixerAudioBackend> Open(std::ostream& warnings);
    ~MixerAudioBackend() override;

    Voice Play(const engine::AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    // The whole mix holds while the app is paused and goes on where it was: the device itself
    // stops asking for samples, so a hold never depends on the mixer's millisecond clock.
    void SetPaused(bool paused);
    bool Paused() const;

private:
    MixerAudioBackend(int rate, int channels, uint32_t device);
    Mix_Chunk* Chunk(const engine::AudioClipPtr& clip);
    // The channel of a voice still playing it, or -1.
    int ChannelOf(Voice voice) const;

    int rate_;
    int outputChannels_;
    uint32_t device_;  // the SDL audio device the mixer opened, 0 when it was not found
    struct Converted {
        engine::AudioClipPtr clip;  // keeps the key alive
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const engine::AudioClip*, Converted> chunks_;
    std::vector<Voice> channelVoice_;  // the voice each mixer channel last started
    Voice nextVoice_ = 1;
};

}  // namespace app
