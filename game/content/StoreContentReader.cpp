/*
 * Reads the items on sale into a StoreStorage, checking each against the skins and textures
 * already in content. content.skins must be filled in first: while it is empty no icon or skin can
 * match, so every item is refused.
 */
#include <set>

#include "game/content/ContentReader.h"

namespace game {

void ContentReader::ReadStore(const nlohmann::json& root, const std::string& file,
                              Content& content) {
    StoreStorage store;
    JsonReader r(root, file, "");
    std::set<std::string> icons;
    for (const TextureRecipe& t : content.skins.textures) {
        // Only textures with the "icon" pattern are gathered, so a HeroIcon that names an existing
        // "spots" texture still fails.
        if (t.pattern == "icon") icons.insert(t.id);
    }
    std::set<SkinType> onSale;
    r.Objects(
        "items",
        [&](JsonReader& i) {
            ItemStore item;
            i.ReadName("HeroName", item.HeroName);
            i.Label(item.HeroName);
            i.Read("SkinType", item.SkinType, kSkinTypeNames);
            // Only a skin a kraken can wear may be sold: one with a skin object.
            bool wearable = false;
            for (const SkinObjectContent& s : content.skins.skinObjects)
                wearable = wearable || s.SkinType == item.SkinType;
            // None is tested separately, so it stays off sale even if a skin object is listed for
            // it.
            if (!wearable || item.SkinType == SkinType::None) {
                i.Fail("SkinType", "no kraken wears " + std::string(ToString(item.SkinType)));
            }
            if (!onSale.insert(item.SkinType).second) i.Fail("SkinType", "on sale twice");
            i.ReadName("HeroIcon", item.HeroIcon);
            if (!icons.count(item.HeroIcon)) {
                i.Fail("HeroIcon", "\"" + item.HeroIcon + "\" is no icon texture of skins.json");
            }
            // Both ends are allowed: an item may be free, and 100000000 is the highest price that
            // passes.
            i.Read("Price", item.Price, Range::NonNegative(100000000).Because("coins"));
            i.ReadName("SkinPrefab", item.SkinPrefab);
            store.items.push_back(item);
        },
        1);
    r.Finish();
    content.storeStorage = std::move(store);
}

}  // namespace game
