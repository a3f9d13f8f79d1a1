/*
 * Turns clip recipes into mono audio and reads those recipes from JSON. ReadClipRecipe checks an
 * object field by field through Fields and throws std::invalid_argument naming the path of the
 * first fault it meets. SynthesizeClip adds every tone, and every track note as a tone of constant
 * pitch, into one buffer and scales it down if it peaks above 1; UnheardClip gives only the
 * matching length. One noise state, seeded from the clip's name, passes through all the mixing, so
 * the same recipe yields the same noise each time.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// phase counts in cycles and only its fraction matters. The triangle starts at -1, reaches 1 at p
// = 0.5 and falls back, so p = 0.25 and p = 0.75 both give 0.
float Wave(Waveform wave, float phase, uint32_t& noise) {
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine:
            return std::sin(p * kTwoPi);
        case Waveform::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Waveform::Saw:
            return 2.0f * p - 1.0f;
        case Waveform::Noise:
            // Noise ignores the phase and draws a fresh value per call. Unsigned overflow simply
            // wraps; the top 24 bits fit a float exactly, and dividing by 2^23 and taking off 1
            // puts them in [-1, 1).
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

// Gain at t seconds into a tone. With duration 1, attack 0.1 and release 0.2, both t = 0.05 and t
// = 0.9 give 0.5. Where the ramps overlap in a short tone, the lower one wins. A zero attack or
// release skips its ramp, and the division with it.
float Envelope(float t, float duration, float attack, float release) {
    if (t < 0.0f || t >= duration) return 0.0f;
    float e = 1.0f;
    if (attack > 0.0f && t < attack) e = t / attack;
    const float left = duration - t;
    if (release > 0.0f && left < release) e = std::min(e, left / release);
    return e;
}

void AddTone(std::vector<float>& mix, int rate, const ToneRecipe& tone, uint32_t& noise) {
    const int total = static_cast<int>(mix.size());
    // An empty buffer must leave here, as total is the divisor of the modulo below.
    if (total == 0 || tone.duration <= 0.0f) return;
    const int first = static_cast<int>(std::lround(tone.start * static_cast<float>(rate)));
    const int count = static_cast<int>(std::lround(tone.duration * static_cast<float>(rate)));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float k = t / tone.duration;
        const float freq = tone.from + (tone.to - tone.from) * k;
        // Summing the phase sample by sample makes a glide end at its target pitch; using freq x t
        // instead would sweep beyond it. The sum is a double so that small steps are not lost as
        // it grows.
        phase += static_cast<double>(freq) / rate;
        const float v = Wave(tone.wave, static_cast<float>(phase), noise) * tone.volume *
                        Envelope(t, tone.duration, tone.attack, tone.release);
        // Samples past the end wrap to the start: with total 100 and first 95, i = 7 lands on 2.
        // The remainder of a negative position is negative or 0, hence the correction.
        int at = (first + i) % total;
        if (at < 0) at += total;
        mix[static_cast<size_t>(at)] += v;
    }
}

void AddTrack(std::vector<float>& mix, int rate, const TrackRecipe& track, uint32_t& noise) {
    std::istringstream words(track.notes);
    std::string word;
    std::vector<std::string> steps;
    while (words >> word)
        steps.push_back(word);
    for (size_t i = 0; i < steps.size();) {
        // A dash met here has no note to hold, because the loop below takes the ones that follow a
        // note; it passes as a rest.
        if (steps[i] == "." || steps[i] == "-") {
            ++i;
            continue;
        }
        // A note and its dashes become one tone, so the envelope does not restart at each step. In
        // "C4 - . E4" with a step of 0.5, C4 starts at 0 and lasts 1 s, and E4 starts at 1.5 and
        // lasts 0.5 s.
        size_t held = 1;
        while (i + held < steps.size() && steps[i + held] == "-")
            ++held;
        const float f = NoteFrequency(steps[i]);
        ToneRecipe tone{track.wave,
                        f,
                        f,
                        static_cast<float>(i) * track.step,
                        static_cast<float>(held) * track.step,
                        track.volume,
                        track.attack,
                        track.release};
        AddTone(mix, rate, tone, noise);
        i += held;
    }
}

Waveform ParseWave(const std::string& name, const std::string& path) {
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    throw std::invalid_argument(path + ": unknown waveform \"" + name +
                                "\" (sine, square, triangle, saw or noise)");
}

// A strict view of one JSON object: fields are taken by name, Done() rejects the rest.
class Fields {
public:
    Fields(const nlohmann::json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw std::invalid_argument(path_ + ": expected an object");
    }
    const nlohmann::json& Get(const char* key) {
        if (!j_.contains(key)) throw std::invalid_argument(path_ + "." + key + ": missing");
        seen_.insert(key);
        return j_.at(key);
    }
    float Number(const char* key, float min, float max = std::numeric_limits<float>::max()) {
        const auto& v = Get(key);
        if (!v.is_number()) throw std::invalid_argument(path_ + "." + key + ": expected a number");
        const float f = v.get<float>();
        // NaN would pass both range comparisons, so isfinite has to catch it. Both bounds are
        // inclusive.
        if (!std::isfinite(f) || f < min || f > max) {
            std::ostringstream msg;
            msg << path_ << "." << key << ": expected a number of at least " << min;
            if (max < std::numeric_limits<float>::max()) msg << " and at most " << max;
            throw std::invalid_argument(msg.str());
        }
        return f;
    }
    std::string String(const char* key) {
        const auto& v = Get(key);
        if (!v.is_string()) throw std::invalid_argument(path_ + "." + key + ": expected a string");
        return v.get<std::string>();
    }
    const nlohmann::json& Array(const char* key) {
        const auto& v = Get(key);
        if (!v.is_array()) throw std::invalid_argument(path_ + "." + key + ": expected an array");
        return v;
    }
    std::string PathOf(const std::string& key) const { return path_ + "." + key; }
    // Call it after the last field is read: a key not yet taken through Get counts as unknown.
    void Done() const {
        for (const auto& [key, value] : j_.items()) {
            if (!seen_.count(key))
                throw std::invalid_argument(path_ + "." + key + ": unknown field");
        }
    }

private:
    // Refers to the caller's JSON, which must outlive this view.
    const nlohmann::json& j_;
    std::string path_;
    std::set<std::string> seen_;
};

std::string Seconds(float s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

}  // namespace

// Gives the pitch in Hz, tuned from A4 = 440, or 0 for a malformed name, which no real note can
// give. Bb5 is 11 - 1 = 10, then 12 + 10 - 9 = 13 semitones above A4, about 932.3 Hz. Cb4 drops to
// semitone -1 and so equals B3.
float NoteFrequency(const std::string& note) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note.size() > 3) return 0.0f;
    const char letter = note[0];
    if (letter < 'A' || letter > 'G') return 0.0f;
    int semitone = kSemitone[letter - 'A'];
    size_t at = 1;
    if (note[at] == '#' || note[at] == 'b') {
        semitone += note[at] == '#' ? 1 : -1;
        ++at;
    }
    // The octave digit must be the last character; the length test comes first and turns away "C#"
    // before a digit is looked for.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return 0.0f;
    const int octave = note[at] - '0';
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

namespace {

// At least 1, since AddTone divides by the rate.
int RateOf(const ClipRecipe& recipe) {
    return std::max(recipe.sampleRate, 1);
}

// Both clip makers use this, so their lengths agree. A part of a frame is dropped, and a negative
// length gives 0.
size_t FramesOf(const ClipRecipe& recipe) {
    return static_cast<size_t>(std::max(0.0f, recipe.length) * static_cast<float>(RateOf(recipe)));
}

}  // namespace

AudioClip UnheardClip(const ClipRecipe& recipe) {
    return AudioClip::Unheard(recipe.name, RateOf(recipe), FramesOf(recipe));
}

AudioClip SynthesizeClip(const ClipRecipe& recipe) {
    const int rate = RateOf(recipe);
    const size_t count = FramesOf(recipe);
    std::vector<float> mix(count, 0.0f);
    // Hashing the name varies the noise between clips yet repeats it from run to run. The state
    // carries on from one tone to the next, so reordering noise entries changes the samples.
    uint32_t noise = 2166136261u;
    for (char c : recipe.name)
        noise = (noise ^ static_cast<unsigned char>(c)) * 16777619u;
    for (const ToneRecipe& tone : recipe.tones)
        AddTone(mix, rate, tone, noise);
    for (const TrackRecipe& track : recipe.tracks)
        AddTrack(mix, rate, track, noise);
    float peak = 0.0f;
    for (float v : mix)
        peak = std::max(peak, std::abs(v));
    // Only mixes that are too loud are scaled: a peak of 2.5 turns a sample of 1 into 0.4, while a
    // quieter clip keeps its level.
    if (peak > 1.0f) {
        for (float& v : mix)
            v /= peak;
    }
    return AudioClip(recipe.name, rate, std::move(mix));
}

// Each field read here is required, and unknown ones are refused at every level. path only
// prefixes the error messages: with "clip", a bad value is reported as clip.tones[2].from.
ClipRecipe ReadClipRecipe(const nlohmann::json& object, const std::string& path) {
    // Bounds keep a clip's samples and the work of making them within reason.
    constexpr float kMaxSeconds = 60.0f;
    // A clip's sounds end within it: the synth would wrap an overrun onto the clip's start,
    // which a one-shot plays as a stray note. The slack absorbs decimal steps (10 x 0.09).
    constexpr float kEndSlack = 1e-4f;
    Fields f(object, path);
    ClipRecipe r;
    r.name = f.String("name");
    r.length = f.Number("length", 0.01f, kMaxSeconds);
    // The range is checked before the fraction is cut off: 22050.7 becomes 22050.
    r.sampleRate = static_cast<int>(f.Number("sampleRate", 8000.0f, 48000.0f));
    const auto& tones = f.Array("tones");
    for (size_t i = 0; i < tones.size(); ++i) {
        Fields t(tones[i], f.PathOf("tones[" + std::to_string(i) + "]"));
        ToneRecipe tone;
        tone.wave = ParseWave(t.String("wave"), t.PathOf("wave"));
        tone.from = t.Number("from", 0.0f);
        tone.to = t.Number("to", 0.0f);
        tone.start = t.Number("start", 0.0f, kMaxSeconds);
        tone.duration = t.Number("duration", 0.0f, kMaxSeconds);
        tone.volume = t.Number("volume", 0.0f);
        tone.attack = t.Number("attack", 0.0f, kMaxSeconds);
        tone.release = t.Number("release", 0.0f, kMaxSeconds);
        t.Done();
        // start and duration are each in range by now, but only their sum shows an overrun: 0.8 +
        // 0.5 in a 1 s clip is refused.
        if (tone.start + tone.duration > r.length + kEndSlack) {
            throw std::invalid_argument(t.PathOf("duration") + ": the tone ends at " +
                                        Seconds(tone.start + tone.duration) +
                                        ", past the clip's length of " + Seconds(r.length));
        }
        r.tones.push_back(tone);
    }
    const auto& tracks = f.Array("tracks");
    for (size_t i = 0; i < tracks.size(); ++i) {
        Fields t(tracks[i], f.PathOf("tracks[" + std::to_string(i) + "]"));
        TrackRecipe track;
        track.wave = ParseWave(t.String("wave"), t.PathOf("wave"));
        track.step = t.Number("step", 0.01f, kMaxSeconds);
        track.volume = t.Number("volume", 0.0f);
        track.attack = t.Number("attack", 0.0f, kMaxSeconds);
        track.release = t.Number("release", 0.0f, kMaxSeconds);
        track.notes = t.String("notes");
        std::istringstream words(track.notes);
        std::string word;
        // Where the last sounding note (with its holds) ends; rests past the end cost nothing.
        int steps = 0;
        // Differs from steps when a track ends in rests: "C4 - . ." has 4 steps but 2 sounding
        // ones, so at 0.5 s a step it needs a clip of 1 s.
        int soundingSteps = 0;
        bool sounding = false;
        while (words >> word) {
            if (word != "." && word != "-" && NoteFrequency(word) <= 0.0f) {
                throw std::invalid_argument(t.PathOf("notes") + ": \"" + word +
                                            "\" is no note (C4, F#3, Bb5, - or .)");
            }
            ++steps;
            if (word == ".") {
                sounding = false;
            } else if (word != "-" || sounding) {
                // A dash gets here only while a note sounds. After a rest or at the start it adds
                // a step but no sound, matching how AddTrack plays it.
                sounding = true;
                soundingSteps = steps;
            }
        }
        t.Done();
        const float end = static_cast<float>(soundingSteps) * track.step;
        if (end > r.length + kEndSlack) {
            throw std::invalid_argument(t.PathOf("notes") + ": the notes run to " + Seconds(end) +
                                        ", past the clip's length of " + Seconds(r.length));
        }
        r.tracks.push_back(track);
    }
    f.Done();
    return r;
}

}  // namespace engine
