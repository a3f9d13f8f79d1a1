/*
 * Plays clips through the page's Web Audio API. C++ hands out the buffer and voice numbers, and
 * the JavaScript functions keep the objects behind them in two maps on Module.abyssAudio, which
 * the constructor creates. Play uploads a clip the first time it is asked for, then starts a new
 * source on that buffer for each voice. A voice stays in its map until it ends or is stopped, and
 * IsPlaying simply looks it up there.
 */
#include "app/web/WebAudio.h"

#include <algorithm>

#include <emscripten.h>

namespace app {

namespace {

// The context is made at once and resumed by the first gesture: browsers let a page start sound
// only from inside one. The page's splash reads Module.abyssSoundHeld to say "tap to start".
// JavaScript, not C++:
// clang-format off
EM_JS(void, abyss_audio_open, (), {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    const audio =
        {ctx : Ctx ? new Ctx() : null, buffers : new Map(), voices : new Map(), paused : false};
    Module.abyssAudio = audio;
    Module.abyssSoundHeld = () => !audio.ctx || audio.ctx.state !== "running";
    if (!audio.ctx) return;
    const resume = () => {
        if (!audio.paused && audio.ctx.state !== "running") audio.ctx.resume();
    };
    for (const type of ["pointerdown", "touchend", "mousedown", "keydown"])
        document.addEventListener(type, resume, {capture : true});
});

EM_JS(void, abyss_audio_close, (), {
    const audio = Module.abyssAudio;
    if (audio && audio.ctx) audio.ctx.close();
    Module.abyssAudio = null;
});

EM_JS(int, abyss_audio_running, (), {
    const audio = Module.abyssAudio;
    return audio && audio.ctx && audio.ctx.state === "running" ? 1 : 0;
});

// HEAPF32 is indexed in floats, so the byte address is divided by four: address 4096 is element
// 1024. set() copies the samples, so the page's buffer does not depend on the C++ memory
// afterwards.
EM_JS(void, abyss_audio_buffer, (int id, const float* samples, int count, int rate), {
    const audio = Module.abyssAudio;
    const buffer = audio.ctx.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    audio.buffers.set(id, buffer);
});

EM_JS(void, abyss_audio_play, (int voice, int buffer, float volume, int loop), {
    const audio = Module.abyssAudio;
    const source = audio.ctx.createBufferSource();
    source.buffer = audio.buffers.get(buffer);
    source.loop = loop != 0;
    const gain = audio.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(audio.ctx.destination);
    source.onended = () => audio.voices.delete(voice);
    audio.voices.set(voice, {source, gain});
    source.start();
});

// The entry goes before the source stops, so IsPlaying is false at once instead of when onended
// arrives. An unknown or finished voice, or the 0 of a refused Play, does nothing.
EM_JS(void, abyss_audio_stop, (int voice), {
    const v = Module.abyssAudio.voices.get(voice);
    if (!v) return;
    Module.abyssAudio.voices.delete(voice);
    v.source.stop();
});

EM_JS(void, abyss_audio_volume, (int voice, float volume), {
    const v = Module.abyssAudio.voices.get(voice);
    if (v) v.gain.gain.value = volume;
});

EM_JS(int, abyss_audio_playing, (int voice),
      { return Module.abyssAudio.voices.has(voice) ? 1 : 0; });

// The flag is set as well as the context suspended, because the gesture listener reads it: a tap
// during a pause must not start the sound again.
EM_JS(void, abyss_audio_pause, (int paused), {
    const audio = Module.abyssAudio;
    audio.paused = paused != 0;
    if (!audio.ctx) return;
    if (audio.paused) {
        audio.ctx.suspend();
    } else if (audio.ctx.state === "suspended") {
        audio.ctx.resume();
    }
});
// clang-format on

}  // namespace

WebAudioBackend::WebAudioBackend() {
    abyss_audio_open();
}

WebAudioBackend::~WebAudioBackend() {
    abyss_audio_close();
}

// Also true while SetPaused has the context suspended, or when the browser has no Web Audio. Play
// tests paused_ too, since suspending takes effect asynchronously.
bool WebAudioBackend::Held() {
    return abyss_audio_running() == 0;
}

engine::AudioBackend::Voice WebAudioBackend::Play(const engine::AudioClipPtr& clip, float volume,
                                                  bool loop) {
    // Before the first gesture (or while held) a start would sound late, all at once.
    if (!clip || clip->samples.empty() || paused_ || Held()) return 0;
    auto it = buffers_.find(clip.get());
    if (it == buffers_.end()) {
        const int id = nextBuffer_++;
        abyss_audio_buffer(id, clip->samples.data(), static_cast<int>(clip->samples.size()),
                           clip->sampleRate);
        it = buffers_.emplace(clip.get(), Buffer{clip, id}).first;
    }
    // Numbers count up from 1, so a late onended cannot remove a newer voice.
    const Voice voice = nextVoice_++;
    abyss_audio_play(static_cast<int>(voice), it->second.buffer, std::clamp(volume, 0.0f, 1.0f),
                     loop ? 1 : 0);
    return voice;
}

void WebAudioBackend::Stop(Voice voice) {
    abyss_audio_stop(static_cast<int>(voice));
}

void WebAudioBackend::SetVolume(Voice voice, float volume) {
    abyss_audio_volume(static_cast<int>(voice), std::clamp(volume, 0.0f, 1.0f));
}

bool WebAudioBackend::IsPlaying(Voice voice) const {
    return abyss_audio_playing(static_cast<int>(voice)) != 0;
}

void WebAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    abyss_audio_pause(paused ? 1 : 0);
}

}  // namespace app
