#include "game/ui/TopListLevelEnd.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITweens.h"
#include "game/core/DependencyContainer.h"
#include "game/leaderboard/TopListItem.h"
#include "game/ui/InfoBarController.h"

namespace game {

void TopListLevelEnd::Awake() {
    CreateItemsPool();
    if (buttonContinue) buttonContinue->onClick.AddListener([this] { Hide(); });
    Hide();
}

TopListItem& TopListLevelEnd::CreateItem() {
    TopListItem& item = itemTemplate(*listContent);
    item.Reserve();
    itemPool.push_back(&item);
    return item;
}

void TopListLevelEnd::CreateItemsPool() {
    for (int i = 0; i < 10; ++i)
        CreateItem();
}

TopListItem& TopListLevelEnd::GetFreeItem() {
    for (TopListItem* item : itemPool) {
        if (!item->IsBusy()) return *item;
    }
    return CreateItem();
}

// As the ranking orders: descending by level, ties in the reverse of their given order.
void TopListLevelEnd::OrderStandings(const std::vector<KrakenData*>& krakens, LevelSort& sort,
                                     std::vector<KrakenData*>& out) {
    out.assign(krakens.begin(), krakens.end());
    sort.Sort(out);
    std::reverse(out.begin(), out.end());
}

// Every row is freed first and free rows are taken in pool order, so record i lands in row i.
void TopListLevelEnd::LoadTopList(const std::vector<KrakenData*>& krakens) {
    for (TopListItem* item : itemPool)
        item->Reserve();
    std::vector<KrakenData*>& sorted = standings_;
    OrderStandings(krakens, levelSort_, sorted);
    for (size_t i = 0; i < sorted.size(); ++i) {
        const KrakenData& data = *sorted[i];
        TopListItem& item = GetFreeItem();
        item.Config(data);
        if (!placeImages.empty())
            item.SetPlaceImage(placeImages[std::min(i, placeImages.size() - 1)]);
        // The medals say their place; the plain badge after them would be blank without it.
        item.SetPlaceNumber(
            placeImages.size() > 1 && i + 1 >= placeImages.size() ? static_cast<int>(i) + 1 : 0);
        item.SetBackgroundColor(data.UnitType == UnitType::Player ? backgroundColorPlayer
                                                                  : backgroundColorEnemy);
        item.EnableTopParticle(i == 0);
    }
}

int TopListLevelEnd::PlaceOf(const KrakenData* data) const {
    const auto it = std::find(standings_.begin(), standings_.end(), data);
    return it == standings_.end() ? 0 : static_cast<int>(it - standings_.begin()) + 1;
}

void TopListLevelEnd::Show() {
    engine::TweenManager& tweens = scene().tweens;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    tweens.Kill(rect);
    isOpen = true;
    engine::ScrollRect* scroll = scrollRect;
    // The view measures its content on screen: it is scrolled at full size, after the rows just
    // filled are laid out, then shrunk for the pop-in.
    transform().SetLocalScale(glm::vec3(1.0f));
    if (engine::Canvas* canvas = rect->canvas()) canvas->Layout();
    if (scroll) scroll->SetVerticalNormalizedPosition(0);
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::DoScale(tweens, *rect, 1.4f, 0.2f).OnComplete([&tweens, rect, scroll] {
        engine::DoScale(tweens, *rect, 1.0f, 0.2f).OnComplete([&tweens, scroll] {
            if (!scroll) return;
            tweens.Kill(scroll);
            engine::DoVerticalNormalizedPos(tweens, *scroll, 1.0f, 1.4f);
        });
    });
}

// Any running pop-in or shrink is ended first: two presses of continue shrink the list once and
// fly the coins once.
void TopListLevelEnd::Hide() {
    engine::TweenManager& tweens = scene().tweens;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    tweens.Kill(rect);
    isOpen = false;
    const DependencyContainer* shared = dependencyContainerSO;
    engine::DoScale(tweens, *rect, 0.0f, 0.2f).OnComplete([shared, rect] {
        if (!shared || shared->RewardedCoins == 0) return;
        if (InfoBarController::ShowCoinsAnimationUIAction.HandlerCount() == 0) return;
        const engine::Canvas* canvas = rect->canvas();
        const glm::vec2 screen = canvas ? canvas->screenSize : glm::vec2(1080.0f, 1920.0f);
        InfoBarController::ShowCoinsAnimationUIAction.Raise(screen * 0.5f, shared->RewardedCoins,
                                                            30);
    });
}

}  // namespace game
