#pragma once

#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class PlayerStorage;
struct ItemStore;

// One card of the store: number, name, picture and price of a skin, with a buy button while the
// skin is not owned and a select button once it is.
class SkinViewItem : public engine::Component {
public:
    PlayerStorage* playerStorageSO = nullptr;
    bool IsBusy = false;
    engine::Text* indexText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* selectTextButton = nullptr;
    engine::Image* skinImage = nullptr;
    engine::Image* newImage = nullptr;
    engine::Button* buttonBuy = nullptr;
    engine::Button* buttonSelect = nullptr;
    SkinType currencySkinType = SkinType::Default;

    // Shows the item as the itemIndex-th card (1-based) for the current profile.
    void Config(int itemIndex, const ItemStore& itemStore);
    void ShowItem(bool show);
    void Reserve() { ShowItem(false); }
    void PrepareButtons();
};

}  // namespace game
