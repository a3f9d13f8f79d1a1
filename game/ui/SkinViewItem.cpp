/*
 * Fills one store card from a skin on sale and the current profile, and turns its buttons into
 * store events. Config does the whole job and can be repeated on the same card, so cards are
 * reused between list loads. The card changes nothing in the profile itself: a press only raises
 * an event carrying its skin type.
 */
#include "game/ui/SkinViewItem.h"

#include <cstdio>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DependencyContainer.h"
#include "game/profile/PlayerStorage.h"
#include "game/skins/ItemStore.h"
#include "game/ui/StorePanelController.h"

namespace game {

// Visibility and the busy flag change together, so a hidden card is exactly one the pool may hand
// out again.
void SkinViewItem::ShowItem(bool show) {
    IsBusy = show;
    gameObject().SetActive(show);
}

void SkinViewItem::Config(int itemIndex, const ItemStore& itemStore) {
    ShowItem(true);
    if (indexText) indexText->text = std::to_string(itemIndex);
    if (nameText) nameText->text = itemStore.HeroName;
    if (skinImage) skinImage->sprite = itemStore.HeroIcon;
    if (priceText) {
        // Printed, not concatenated: GCC 12 warns falsely on short string appends at -O3.
        char price[16];
        // At most 13 bytes are needed: "$", 11 characters of an int and the terminator.
        std::snprintf(price, sizeof price, "$%d", itemStore.Price);
        priceText->text = price;
    }
    // Set before the checks below, which all compare against it.
    currencySkinType = itemStore.SkinType;

    const Player& player = playerStorageSO->ConcretePlayer();
    const bool owned = DependencyContainer::SkinAvailable(player, currencySkinType);
    const bool selected = DependencyContainer::SelectedPlayerSkin(player) == currencySkinType;
    if (buttonBuy) {
        buttonBuy->gameObject().SetActive(!owned);
        // Uses the same LastMoney check that BuySkin repeats before taking coins.
        buttonBuy->interactable = DependencyContainer::LastMoney(player, itemStore.Price);
    }
    if (buttonSelect) {
        buttonSelect->gameObject().SetActive(owned);
        buttonSelect->interactable = !selected;
    }
    if (selectTextButton) selectTextButton->text = selected ? "Selected" : "Select";
    if (newImage) {
        // Stays false for a skin missing from the player's list.
        bool isNew = false;
        for (const HeroSkin& skin : player.AvialableSkins()) {
            if (skin.SkinType() == currencySkinType) {
                isNew = skin.IsNew;
                break;
            }
        }
        newImage->SetEnabled(owned && isNew);
    }
    PrepareButtons();
}

// Old listeners go first because every Config call comes through here; after three loads one press
// would otherwise raise the event three times. The skin type is read at the press, so a reused
// card reports its present skin.
void SkinViewItem::PrepareButtons() {
    if (buttonBuy) {
        buttonBuy->onClick.RemoveAllListeners();
        buttonBuy->onClick.AddListener(
            [this] { StorePanelController::BuySkinAction.Raise(currencySkinType); });
    }
    if (buttonSelect) {
        buttonSelect->onClick.RemoveAllListeners();
        buttonSelect->onClick.AddListener(
            [this] { StorePanelController::SelectSkinAction.Raise(currencySkinType); });
    }
}

}  // namespace game
