#pragma once

#include <string>

#include "game/core/Enums.h"

namespace game {

// One skin on sale. The icon is a sprite id the renderer draws; the prefab names the kraken
// template the skin was made for (kept with the item, not used by the store).
struct ItemStore {
    game::SkinType SkinType = SkinType::Default;
    std::string HeroName;
    std::string HeroIcon;
    int Price = 0;
    std::string SkinPrefab;
};

}  // namespace game
