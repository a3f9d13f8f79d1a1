/*
 * Follows a sound from its JSON recipe to its samples. ReadClipRecipe checks the JSON and fills a
 * ClipRecipe, and SynthesizeClip renders the recipe's tones and note tracks into one clip;
 * NoteFrequency turns note names into hertz. The synthesizer tests build recipes directly and so
 * bypass the reader's limits. That matters for a tone running past the end, which the synthesizer
 * wraps to the start but the reader refuses in the recipes below.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

TEST(ClipSynthTest, NoteNamesGiveEqualTemperedFrequencies) {
    EXPECT_FLOAT_EQ(engine::NoteFrequency("A4"), 440.0f);
    // C4 is nine semitones below A4: 440 * 2^(-9/12) = 261.63. A#3 is eleven below, which gives
    // 233.08.
    EXPECT_NEAR(engine::NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(engine::NoteFrequency("A#3"), 233.08f, 0.01f);
    EXPECT_FLOAT_EQ(engine::NoteFrequency("Bb3"), engine::NoteFrequency("A#3"));
    // A name that cannot be read gives 0 instead of throwing, so callers must check for it.
    for (const char* bad : {"", "H4", "A", "A9", "A#", "C44"})
        EXPECT_EQ(engine::NoteFrequency(bad), 0.0f) << bad;
}

TEST(ClipSynthTest, AClipLastsItsLengthStaysInRangeAndWrapsPastTheEnd) {
    engine::ClipRecipe r;
    r.name = "loop";
    r.length = 0.5f;
    r.sampleRate = 8000;
    // Starts 0.1 s before the end and lasts 0.2 s: the second half sounds at the start.
    r.tones.push_back({engine::Waveform::Square, 200, 200, 0.4f, 0.2f, 3.0f, 0.0f, 0.0f});
    const engine::AudioClip clip = engine::SynthesizeClip(r);
    EXPECT_EQ(clip.samples.size(), 4000u);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    float peak = 0;
    for (float s : clip.samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(std::abs(clip.samples[100]), 0.5f);  // wrapped part
    EXPECT_EQ(clip.samples[2000], 0.0f);           // silence in the middle
}

TEST(ClipSynthTest, ATrackPlaysItsNotesOnTheStepAndRestsOnDots) {
    engine::ClipRecipe r;
    r.name = "track";
    r.length = 1.0f;
    r.sampleRate = 8000;
    // Each of the four marks takes 0.25 s, or 2000 samples, and together they fill the clip
    // exactly.
    r.tracks.push_back({engine::Waveform::Sine, 0.25f, 0.5f, 0.0f, 0.0f, "A4 . - C5"});
    const engine::AudioClip clip = engine::SynthesizeClip(r);
    // Sums the loudness of one step, leaving out 100 samples at both ends so that a neighbour's
    // edge does not count. Step 1 covers samples 2100 to 3899.
    auto energy = [&](int step) {
        float e = 0;
        for (int i = step * 2000 + 100; i < step * 2000 + 1900; ++i)
            e += std::abs(clip.samples[static_cast<size_t>(i)]);
        return e;
    };
    EXPECT_GT(energy(0), 100.0f);
    EXPECT_EQ(energy(1), 0.0f);
    EXPECT_EQ(energy(2), 0.0f);  // a hold after a rest holds nothing
    EXPECT_GT(energy(3), 100.0f);
}

TEST(ClipSynthTest, ReadingARecipeNamesTheFieldThatIsWrong) {
    // Valid although its three steps of 0.1 s pass the 0.2 s length, because the last one is a
    // rest and the sound ends at 0.2 s. Changing that rest to a hold makes one of the failing
    // cases below.
    const auto good = nlohmann::json::parse(R"({"name": "c", "length": 0.2, "sampleRate": 22050,
        "tones": [{"wave": "sine", "from": 440, "to": 220, "start": 0, "duration": 0.1,
                   "volume": 0.5, "attack": 0.01, "release": 0.05}],
        "tracks": [{"wave": "square", "step": 0.1, "volume": 0.2, "attack": 0, "release": 0,
                    "notes": "C4 - ."}]})");  // a rest past the end costs nothing
    const engine::ClipRecipe r = engine::ReadClipRecipe(good, "clips[0]");
    EXPECT_EQ(r.name, "c");
    ASSERT_EQ(r.tones.size(), 1u);
    EXPECT_EQ(r.tones[0].to, 220.0f);
    struct Case {
        const char* patch;  // a JSON merge patch on the good recipe
        const char* message;
    };
    // In a merge patch null removes a field and an array replaces the whole old array. A patch to
    // a tone or track must therefore repeat the fields it wants valid, or the reader may stop at a
    // missing one before it reaches the intended fault.
    const Case cases[] = {
        {R"({"length": null})", "clips[0].length: missing"},
        {R"({"extra": 1})", "clips[0].extra: unknown field"},
        {R"({"length": -1})", "clips[0].length: expected a number of at least"},
        {R"({"tones": [{"wave": "hum"}]})", "clips[0].tones[0].wave: unknown waveform"},
        {R"({"tracks": [{"wave": "sine", "step": 0.1, "volume": 0.2, "attack": 0, "release": 0, "notes": "C4 X9"}]})",
         "clips[0].tracks[0].notes: \"X9\" is no note"},
        {R"({"name": 3})", "clips[0].name: expected a string"},
        // Bounded, so a typo cannot ask for hours of samples.
        {R"({"length": 1e9})",
         "clips[0].length: expected a number of at least 0.01 and at most 60"},
        {R"({"sampleRate": 1e7})", "clips[0].sampleRate: expected a number of at least"},
        {R"({"tones": [{"wave": "sine", "from": 440, "to": 220, "start": 0, "duration": 1e9, "volume": 0.5, "attack": 0.01, "release": 0.05}]})",
         "clips[0].tones[0].duration"},
        // A one-shot would play an overrun as a stray note at its start.
        {R"({"tones": [{"wave": "sine", "from": 440, "to": 220, "start": 0.15, "duration": 0.1, "volume": 0.5, "attack": 0.01, "release": 0.05}]})",
         "clips[0].tones[0].duration: the tone ends at 0.25 s, past the clip's length of 0.2 s"},
        {R"({"tracks": [{"wave": "sine", "step": 0.1, "volume": 0.2, "attack": 0, "release": 0, "notes": "C4 - -"}]})",
         "clips[0].tracks[0].notes: the notes run to 0.3 s, past the clip's length of 0.2 s"},
        {R"({"tracks": [{"wave": "sine", "step": 0.1, "volume": 0.2, "attack": 0, "release": 0, "notes": ". . E4"}]})",
         "clips[0].tracks[0].notes: the notes run to 0.3 s"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that faults do not pile up.
        nlohmann::json bad = good;
        bad.merge_patch(nlohmann::json::parse(c.patch));
        try {
            engine::ReadClipRecipe(bad, "clips[0]");
            // Reached only if the reader accepted the bad recipe.
            ADD_FAILURE() << c.patch;
        } catch (const std::invalid_argument& e) {
            // A substring is enough, so a case may give just the start of a long message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ClipSynthTest, EveryRecipeOfTheGameSoundsReadsAndMakesSound) {
    std::ifstream in(std::string(ABYSS_ASSETS_DIR) + "/sounds.json");
    ASSERT_TRUE(in);
    const auto root = nlohmann::json::parse(in);
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(root.at("sounds").empty());
    for (const auto& sound : root.at("sounds")) {
        for (const auto& clip : sound.at("clips")) {
            const engine::AudioClip made =
                engine::SynthesizeClip(engine::ReadClipRecipe(clip, "clip"));
            float peak = 0;
            for (float s : made.samples)
                peak = std::max(peak, std::abs(s));
            // The floor catches a recipe that reads without error but comes out silent or nearly
            // so.
            EXPECT_GT(peak, 0.05f) << made.name;
        }
    }
}

}  // namespace
