/*
 * Looks up balance data: the first setting that matches a world, returned as a copy, or a preset
 * picked by random index.
 */
#include "game/core/GameStorage.h"

#include <stdexcept>

namespace game {

std::optional<WorldSetting> GameStorage::GetWorldSettings(World world) const {
    for (const WorldSetting& s : worldSettings_) {
        if (s.World == world) return s;
    }
    return std::nullopt;
}

const KrakenTexturePreset& GameStorage::GetRandomPreset(engine::Random& random) const {
    const int index = random.Range(0, static_cast<int>(krakenTexturePresets.size()));
    // With no presets, at() throws std::out_of_range for whatever index was drawn.
    return krakenTexturePresets.at(static_cast<size_t>(index));
}

}  // namespace game
