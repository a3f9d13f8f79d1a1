#pragma once

#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/GameBaseParameters.h"
#include "game/core/GameParameters.h"
#include "game/core/KrakenTexturePreset.h"
#include "game/core/WorldSetting.h"

namespace game {

class ContentReader;

// The balance data asset: base and level parameters, world pictures and kraken texture presets.
class GameStorage {
public:
    const game::GameBaseParameters& GameBaseParameters() const { return gameBaseParameters; }
    const game::GameParameters& GameParameters() const { return gameParameters; }
    const std::vector<WorldSetting>& worldSettings() const { return worldSettings_; }
    const std::vector<KrakenTexturePreset>& KrakenTexturePresets() const {
        return krakenTexturePresets;
    }

    std::optional<WorldSetting> GetWorldSettings(World world) const;
    // A uniformly drawn preset; content guarantees at least one.
    const KrakenTexturePreset& GetRandomPreset(engine::Random& random) const;

private:
    friend class ContentReader;

    game::GameBaseParameters gameBaseParameters;
    game::GameParameters gameParameters;
    std::vector<WorldSetting> worldSettings_;
    std::vector<KrakenTexturePreset> krakenTexturePresets;
};

}  // namespace game
