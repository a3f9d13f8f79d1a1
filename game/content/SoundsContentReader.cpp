#include <future>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "game/content/ContentReader.h"

namespace game {

void ContentReader::ReadSounds(const nlohmann::json& root, const std::string& file,
                               Content& content, bool samples) {
    SoundsStorage storage;
    JsonReader r(root, file, "");
    std::set<SoundType> types;
    // Every recipe is read and checked first; the clips, each a pure function of its recipe,
    // are then made side by side: synthesis was most of the start-up of a headless run.
    std::vector<engine::ClipRecipe> recipes;
    std::vector<size_t> clipsOfSound;
    r.Objects(
        "sounds",
        [&](JsonReader& s) {
            SomeSound sound;
            s.Read("soundType", sound.soundType, kSoundTypeNames);
            if (!types.insert(sound.soundType).second) s.Fail("soundType", "listed twice");
            s.Label(std::string(ToString(sound.soundType)));
            s.Read("soundVolume", sound.soundVolume, Range::Fraction());
            // The sound manager plays one of the clips: a sound without any would play nothing.
            const nlohmann::json& clips = s.Array("clips", 1);
            const std::string path = s.PathOf("clips");
            for (size_t i = 0; i < clips.size(); ++i) {
                try {
                    recipes.push_back(
                        engine::ReadClipRecipe(clips[i], path + "[" + std::to_string(i) + "]"));
                } catch (const std::invalid_argument& e) {
                    throw ContentError(file, "", e.what());
                }
            }
            clipsOfSound.push_back(clips.size());
            storage.someSounds.push_back(std::move(sound));
        },
        1);
    r.Finish();
    std::vector<std::future<engine::AudioClip>> made;
    if (samples) {
        made.reserve(recipes.size());
        for (const engine::ClipRecipe& recipe : recipes)
            made.push_back(
                std::async(std::launch::async, engine::SynthesizeClip, std::cref(recipe)));
    }
    size_t next = 0;
    for (size_t s = 0; s < storage.someSounds.size(); ++s) {
        for (size_t i = 0; i < clipsOfSound[s]; ++i, ++next)
            storage.someSounds[s].audioClip.push_back(std::make_shared<const engine::AudioClip>(
                samples ? made[next].get() : engine::UnheardClip(recipes[next])));
    }
    content.sounds = std::move(storage);
}

}  // namespace game
