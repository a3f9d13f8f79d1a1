#pragma once

#include <optional>
#include <vector>

#include "game/core/Enums.h"
#include "game/skins/ItemStore.h"

namespace game {

// The store's data asset: the skins on sale, in display order.
class StoreStorage {
public:
    std::vector<ItemStore> items;

    const std::vector<ItemStore>& Skins() const { return items; }
    // The price of the first item of the skin type; none when the skin is not on sale, so a
    // request for it buys nothing rather than handing the skin out for free.
    std::optional<int> GetSkinPrice(SkinType skinType) const;
};

}  // namespace game
