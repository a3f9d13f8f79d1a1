// The sound-recipe synthesis: a recipe either reads or is refused with invalid_argument; what
// reads synthesizes a clip of the promised length whose samples are finite and never clip.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/ClipSynth.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/BoundedJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The game refuses deeper recipes with its content file, before building them.
    std::string deep;
    const nlohmann::json root =
        game::ParseBounded(std::string_view(reinterpret_cast<const char*>(data), size), deep);
    if (root.is_discarded()) return 0;
    engine::ClipRecipe recipe;
    try {
        recipe = engine::ReadClipRecipe(root, "clip");
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const engine::AudioClip clip = engine::SynthesizeClip(recipe);
    const double expected = static_cast<double>(recipe.length) * recipe.sampleRate;
    FUZZ_CHECK(std::fabs(static_cast<double>(clip.samples.size()) - expected) <= 2.0,
               "the clip lasts its length");
    for (float s : clip.samples)
        FUZZ_CHECK(std::isfinite(s) && s >= -1.0f && s <= 1.0f, "samples are finite and in -1..1");
    return 0;
}
