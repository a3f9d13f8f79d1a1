/*
 * Finds a skin's price by scanning the items in order until the first match.
 */
#include "game/skins/StoreStorage.h"

namespace game {

std::optional<int> StoreStorage::GetSkinPrice(SkinType skinType) const {
    for (const ItemStore& item : items) {
        if (item.SkinType == skinType) return item.Price;
    }
    return std::nullopt;
}

}  // namespace game
