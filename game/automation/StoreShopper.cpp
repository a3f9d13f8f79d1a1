/*
 * Carries out the autoplay pilot's store trips by sending scrolls and clicks through the UI's
 * event system. OpenIfWorthIt starts a trip from the lobby by setting buying_ and clearing
 * target_; Tick then carries it on over later frames, one press per look: buy, select, close.
 * While buying_ is set, target_ tells the steps apart: None means no card has been bought yet, and
 * another value names the skin to select.
 */
#include "game/automation/StoreShopper.h"

#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/DependencyContainer.h"
#include "game/scene/GameWorld.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/SkinViewItem.h"
#include "game/ui/StorePanelController.h"

namespace game {

namespace {

bool Usable(const engine::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->interactable;
}

}  // namespace

bool StoreShopper::StoreShown() const {
    const StorePanelController* store = world_.ui.storePanel;
    return store && store->panelContainer &&
           store->panelContainer->gameObject().activeInHierarchy();
}

// A visit number is recorded only when it leads to a press, so a visit that fails a check here can
// be asked about again, while one that opened the store cannot open it twice.
bool StoreShopper::OpenIfWorthIt(int visit) {
    if (visit == lastVisit_) return false;
    const MainPanelController* lobby = world_.ui.mainPanel;
    if (!lobby || !Usable(lobby->buttonStore)) return false;
    // What the coin counter shows, against the prices the store has shown before.
    const Player& player = world_.playerStorage.ConcretePlayer();
    bool inReach = false;
    for (const ItemStore& item : world_.storeStorage.Skins()) {
        inReach = inReach || (!DependencyContainer::SkinAvailable(player, item.SkinType) &&
                              DependencyContainer::LastMoney(player, item.Price));
    }
    if (!inReach) return false;
    lastVisit_ = visit;
    buying_ = true;
    target_ = SkinType::None;
    Press(*lobby->buttonStore);
    return true;
}

// A negative lastAction_ means the store was not on screen at the previous tick, so the first tick
// that sees it only starts the wait. With lookSeconds at 0.6, a store first seen at 10.0 gets its
// first press at 10.6 or later.
bool StoreShopper::Tick(double now) {
    if (!StoreShown()) {
        lastAction_ = -1;
        return false;
    }
    if (lastAction_ < 0) lastAction_ = now;
    if (now - lastAction_ < lookSeconds) return true;
    lastAction_ = now;
    const StorePanelController& store = *world_.ui.storePanel;
    if (buying_ && target_ == SkinType::None) {
        // The cheapest card whose buy button can be pressed.
        const SkinViewItem* cheapest = nullptr;
        // Starting from the maximum with a strict comparison passes over a skin without a price,
        // and keeps the first of equally cheap cards.
        int lowest = std::numeric_limits<int>::max();
        for (const SkinViewItem* card : store.skinViews) {
            if (!card->IsBusy || !Usable(card->buttonBuy)) continue;
            const int price = world_.storeStorage.GetSkinPrice(card->currencySkinType)
                                  .value_or(std::numeric_limits<int>::max());
            if (price < lowest) {
                lowest = price;
                cheapest = card;
            }
        }
        if (cheapest) {
            // Remembered for a later tick, which looks for this skin's select button after another
            // wait.
            target_ = cheapest->currencySkinType;
            Press(*cheapest->buttonBuy);
            return true;
        }
    } else if (buying_) {
        for (const SkinViewItem* card : store.skinViews) {
            if (!card->IsBusy || card->currencySkinType != target_) continue;
            if (Usable(card->buttonSelect)) {
                Press(*card->buttonSelect);
                ++bought_;
                buying_ = false;
                return true;
            }
        }
    }
    // Reached when no card can be bought, when the bought card has no usable select button, or on
    // the look after selecting.
    buying_ = false;
    if (store.buttonClose) Press(*store.buttonClose);
    return true;
}

void StoreShopper::Press(const engine::Button& button) {
    engine::EventSystem& input = world_.uiInput;
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::ScrollRect* list = nullptr;
    for (engine::Transform* t = button.gameObject().transform.parent(); t && !list; t = t->parent())
        list = t->gameObject().GetComponent<engine::ScrollRect>();
    // A card below or above the view is scrolled to first, a notch at a time.
    if (list && list->viewport) {
        const engine::Rect view = list->viewport->GetScreenRect();
        // The button's rectangle is read again after each notch because scrolling moves it; the
        // limit ends the loop if the list cannot bring it into view.
        for (int notch = 0; notch < 100; ++notch) {
            const glm::vec2 at = rect->GetScreenRect().center();
            if (at.y >= view.min.y && at.y <= view.max.y) break;
            input.Scroll(view.center(), glm::vec2(0, at.y < view.min.y ? -1 : 1));
        }
    }
    input.Click(rect->GetScreenRect().center(), 0);
}

}  // namespace game
