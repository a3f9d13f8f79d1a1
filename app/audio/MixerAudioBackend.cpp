/*
 * Plays clips through SDL_mixer and hands back voice numbers to control them by. Open starts SDL
 * audio and the mixer and learns which device the mixer took; the destructor undoes both. Play
 * converts a clip on first use, starts it on a free channel and notes the new voice against that
 * channel. Stop, SetVolume and IsPlaying go back from voice to channel through ChannelOf, so a
 * voice that has ended or whose channel was taken over is quietly ignored.
 */
#include "app/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef ABYSS_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace app {

namespace {

constexpr int kChannels = 32;

#ifdef ABYSS_HAVE_ALSA
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints its own lines when no device opens; the one warning below says it all.
class AlsaQuiet {
public:
#ifdef ABYSS_HAVE_ALSA
    AlsaQuiet() {
        snd_lib_error_set_handler(&QuietAlsa);
    }
    ~AlsaQuiet() {
        // A null handler gives ALSA its default one back, so its messages appear again once Open
        // returns.
        snd_lib_error_set_handler(nullptr);
    }
#else
    AlsaQuiet() = default;
#endif
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;
};

// SDL numbers open devices from 1 and keeps at most a handful; the mixer does not say which one
// is its own, so it is the one that was not open before it opened.
constexpr SDL_AudioDeviceID kLastDeviceId = 32;

// Indexed by device id, so entry 0 stays unused and the extra element makes id 32 a valid index.
std::vector<bool> OpenDevices() {
    std::vector<bool> open(kLastDeviceId + 1, false);
    for (SDL_AudioDeviceID id = 1; id <= kLastDeviceId; ++id)
        open[id] = SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    return open;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::ostream& warnings) {
    const AlsaQuiet quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnings << "warning: no audio device (" << SDL_GetError() << "); playing silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const std::vector<bool> before = OpenDevices();
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        warnings << "warning: no audio device (" << SDL_GetError() << "); playing silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const std::vector<bool> after = OpenDevices();
    SDL_AudioDeviceID device = 0;
    // Takes the first id that opened in between. If none did, device stays 0 and SetPaused and
    // Paused fall back to the mixer.
    for (SDL_AudioDeviceID id = 1; id <= kLastDeviceId && device == 0; ++id)
        if (after[id] && !before[id]) device = id;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may be granted another rate or channel count than was asked for, so clips are
    // converted to what the mixer reports here.
    Mix_QuerySpec(&rate, &format, &channels);
    // Must match the size of channelVoice_, which is indexed by channel number.
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(rate, channels, device));
}

MixerAudioBackend::MixerAudioBackend(int rate, int channels, uint32_t device)
    : rate_(rate), outputChannels_(channels), device_(device), channelVoice_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before the chunks go, and the chunks go before the mixer closes. Each chunk
    // only points at samples held in chunks_, so freeing it leaves that memory to the vector.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_)
        Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::SetPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
        return;
    }
    // Without the device the mixer's own pause is the best there is; it marks a channel held with
    // SDL_GetTicks(), which is 0 in the first millisecond after the audio started.
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

bool MixerAudioBackend::Paused() const {
    if (device_ != 0) return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED;
    return Mix_Paused(-1) > 0;
}

Mix_Chunk* MixerAudioBackend::Chunk(const engine::AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    // Resample (linear) to the device rate and duplicate across its channels.
    Converted c;
    c.clip = clip;
    // Source samples per output frame. A 22050 Hz clip on a 44100 Hz device gives 0.5, so 1000
    // samples become 2000 frames, and frame 3 reads at 1.5, halfway between samples 1 and 2.
    const double ratio = static_cast<double>(clip->sampleRate) / rate_;
    const size_t frames = static_cast<size_t>(static_cast<double>(clip->samples.size()) / ratio);
    c.samples.resize(frames * static_cast<size_t>(outputChannels_));
    for (size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * ratio;
        const size_t j = static_cast<size_t>(at);
        // The last frames may reach past the end and then repeat the final sample. An empty clip
        // would make size() - 1 wrap around; Play turns those away first.
        const float a = clip->samples[std::min(j, clip->samples.size() - 1)];
        const float b = clip->samples[std::min(j + 1, clip->samples.size() - 1)];
        // Keeps the product with 32000 inside the range of int16_t.
        const float v =
            std::clamp(a + (b - a) * static_cast<float>(at - static_cast<double>(j)), -1.0f, 1.0f);
        for (int ch = 0; ch < outputChannels_; ++ch)
            c.samples[i * static_cast<size_t>(outputChannels_) + static_cast<size_t>(ch)] =
                static_cast<int16_t>(v * 32000.0f);
    }
    // The mixer does not copy this buffer. Moving c into the map keeps the vector's storage where
    // it is, so the chunk's pointer stays good.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                static_cast<Uint32>(c.samples.size() * sizeof(int16_t)));
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

engine::AudioBackend::Voice MixerAudioBackend::Play(const engine::AudioClipPtr& clip, float volume,
                                                    bool loop) {
    // Voice 0 means nothing was started; real voices count up from 1.
    if (!clip || clip->samples.empty()) return 0;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // The first -1 asks for any free channel, the loop count -1 repeats without end. With all
    // channels busy the new sound is dropped and none is cut off.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    // Set on every start, because a channel keeps the volume of its previous sound. A volume of
    // 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    const Voice voice = nextVoice_++;
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    for (size_t i = 0; i < channelVoice_.size(); ++i) {
        // An entry outlives its sound, so the channel must also still be playing. Voice 0 matches
        // only a channel not yet used by Play, which gives -1.
        if (channelVoice_[i] == voice)
            return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    }
    return -1;
}

void MixerAudioBackend::Stop(Voice voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
    return ChannelOf(voice) >= 0;
}

}  // namespace app
