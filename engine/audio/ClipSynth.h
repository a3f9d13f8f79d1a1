#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One tone: a waveform gliding from one frequency to another, shaped by an attack and a release.
struct ToneRecipe {
    Waveform wave = Waveform::Sine;
    float from = 440.0f;  // Hz
    float to = 440.0f;
    float start = 0.0f;  // seconds into the clip
    float duration = 0.1f;
    float volume = 0.5f;
    float attack = 0.005f;
    float release = 0.05f;
};

// A line of notes on a fixed step: "C4 E4 G4 - . A#3", where "-" holds the previous note one
// more step and "." is a rest. Notes are a letter A–G, an optional # or b, and an octave 0–8.
struct TrackRecipe {
    Waveform wave = Waveform::Triangle;
    float step = 0.25f;  // seconds per note
    float volume = 0.3f;
    float attack = 0.01f;
    float release = 0.08f;
    std::string notes;
};

// How to make one clip. A clip lasts `length` seconds; tones and notes past the end wrap round to
// its start, so a looping clip has no seam.
struct ClipRecipe {
    std::string name;
    float length = 0.2f;
    int sampleRate = 22050;
    std::vector<ToneRecipe> tones;
    std::vector<TrackRecipe> tracks;
};

// Renders the clip; the result is scaled down only if the mix would clip. Deterministic: the
// noise comes from a generator seeded by the clip's name.
AudioClip SynthesizeClip(const ClipRecipe& recipe);

// The clip of that recipe without its samples: same name, rate and length, made at no cost.
AudioClip UnheardClip(const ClipRecipe& recipe);

// Frequency of a note name such as "A4" (440 Hz); 0 when the text is no note.
float NoteFrequency(const std::string& note);

// Reads a recipe object strictly: every field required, no unknown ones, notes that parse.
// Throws std::invalid_argument naming the field path under `path` ("sounds[2].clips[0].tones").
ClipRecipe ReadClipRecipe(const nlohmann::json& object, const std::string& path);

}  // namespace engine
