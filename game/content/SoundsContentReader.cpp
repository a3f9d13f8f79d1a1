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
    int index = 0;
    r.Objects("sounds", [&](JsonReader& s) {
        SomeSound sound;
        s.Read("soundType", sound.soundType, kSoundTypeNames);
        if (!types.insert(sound.soundType).second) s.Fail("soundType", "listed twice");
        s.Read("soundVolume", sound.soundVolume);
        if (!(sound.soundVolume >= 0 && sound.soundVolume <= 1))
            s.Fail("soundVolume", "must be between 0 and 1");
        const nlohmann::json& clips = s.Array("clips");
        const std::string path = "sounds[" + std::to_string(index) + "].clips";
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
        ++index;
    });
    r.Finish();
    content.sounds = std::move(storage);
}

}  // namespace game
