#include <memory>
#include <set>
#include <stdexcept>

#include "engine/audio/ClipSynth.h"
#include "game/content/ContentReader.h"

namespace game {

void ContentReader::ReadSounds(const nlohmann::json& root, const std::string& file,
                               Content& content) {
    SoundsStorage storage;
    JsonReader r(root, file, "");
    std::set<SoundType> types;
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
                    const engine::ClipRecipe recipe =
                        engine::ReadClipRecipe(clips[i], path + "[" + std::to_string(i) + "]");
                    sound.audioClip.push_back(
                        std::make_shared<const engine::AudioClip>(engine::SynthesizeClip(recipe)));
                } catch (const std::invalid_argument& e) {
                    throw ContentError(file, "", e.what());
                }
            }
            storage.someSounds.push_back(std::move(sound));
        },
        1);
    r.Finish();
    content.sounds = std::move(storage);
}

}  // namespace game
