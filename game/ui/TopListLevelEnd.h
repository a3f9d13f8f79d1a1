#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/LevelSort.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

class DependencyContainer;
class TopListItem;

// The final standings of a level on the result screen: every registered kraken, best first.
// It pops in and scrolls from the last place up to the first; continue shrinks it away and
// sends the level's coins flying to the info bar's counter.
class TopListLevelEnd : public engine::Component {
public:
    using ItemTemplate = std::function<TopListItem&(engine::GameObject& parent)>;

    DependencyContainer* dependencyContainerSO = nullptr;
    glm::vec4 backgroundColorPlayer{1.0f};
    glm::vec4 backgroundColorEnemy{1.0f};
    engine::GameObject* listContent = nullptr;
    ItemTemplate itemTemplate;
    // Badges of places 1, 2 and 3; every later place wears the last one.
    std::vector<std::string> placeImages;
    engine::Button* buttonContinue = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    std::vector<TopListItem*> itemPool;

    TopListItem& CreateItem();
    void CreateItemsPool();
    TopListItem& GetFreeItem();
    void LoadTopList(const std::vector<KrakenData*>& krakens);
    void Show();
    void Hide();
    // Shown and not yet closed by continue: the level's coins have not been sent.
    bool IsOpen() const { return isOpen; }
    // The rows of the standings last loaded, first place first.
    const std::vector<KrakenData*>& Standings() const { return standings_; }

    // The standings' order of `krakens` into `out`: what the screen lists and what a level's
    // report calls the player's place.
    static void OrderStandings(const std::vector<KrakenData*>& krakens, LevelSort& sort,
                               std::vector<KrakenData*>& out);
    // A record's place in the last standings loaded, from 1; 0 when it is not among them.
    int PlaceOf(const KrakenData* data) const;

    void Awake() override;

private:
    bool isOpen = false;
    // The standings' order, kept between levels.
    std::vector<KrakenData*> standings_;
    LevelSort levelSort_;
};

}  // namespace game
