#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/Ranking.h"
#include "game/leaderboard/TopItem.h"

namespace game {

// The live leaderboard of the HUD: the three best living krakens, and a fourth row with the
// player's place when the player is not among them. The ranking is followed while the HUD is
// hidden too (as at the end of the swim up), so the rows are current when it comes back.
class TopListController : public engine::Component {
public:
    // The ranking after an update; the rows read its living.
    static inline engine::Event<const Ranking&> UpdateTopListAction{
        "TopListController.UpdateTopListAction"};
    static inline engine::Event<> UpdateKrakersScoreAction{
        "TopListController.UpdateKrakersScoreAction"};
    static inline engine::Event<> RefreshTopListAction{"TopListController.RefreshTopListAction"};

    glm::vec4 playerColor{1.0f};
    glm::vec4 enemyColor{1.0f};
    glm::vec4 emptyColor{1.0f};
    float aspectRatioPlayer = 1;
    float aspectRatioEnemy = 1;
    // Rows 0 to 2 are places 1 to 3; the last row (at least the fourth) is the player row.
    std::vector<TopItem> topItems;

    void UpdateTopList(const Ranking& krakens);
    void UpdateKrakersScore();
    void RefreshList();
    void ShowItemPlaceOutTop(TopItem& row, bool show);
    // "5 lv." for a level, nothing for -1 (a dead record).
    static void ShowLevel(TopItem& row, int level);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The player's record among the living of the last update, and its place there.
    KrakenData* player_ = nullptr;
    int playerPlace_ = 0;
};

}  // namespace game
