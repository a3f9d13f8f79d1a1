#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/IKraken.h"
#include "game/leaderboard/LevelSort.h"

namespace engine {
class Transform;
}

namespace game {

class DependencyContainer;

// Every kraken that ever took part in a level since the scene was made, ranked by level; the
// crown on the single leader, and the win when the player is the last kraken alive.
class KrakensController : public engine::Component {
public:
    static inline engine::Event<IKraken*, KrakenData*> AddKrakenAction{
        "KrakensController.AddKrakenAction"};
    static inline engine::Event<> UpdateTopListAction{"KrakensController.UpdateTopListAction"};

    engine::Transform* crownTransform = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    // Whether the player has started to swim; given by the builder, as the ranking sits below the
    // player's driver. The top list waits for it.
    std::function<bool()> playerMoves;
    // Record to owner, only to find the leader's crown anchor. Looked up, never walked.
    std::vector<std::pair<KrakenData*, IKraken*>> krakenFromDate;

    // In rank order after each update. Never cleared: dead and pooled bots keep their records.
    const std::vector<KrakenData*>& KrakenDatas() const { return krakenDatas; }

    void PrepareToLevel();
    void AddKraken(IKraken* kraken, KrakenData* data);
    void UpdateTopList();
    void SetCrown();
    bool IsTopKraken() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    IKraken* OwnerOf(const KrakenData* data) const;

    std::vector<KrakenData*> krakenDatas;
    // Kept between updates so that ranking allocates nothing once warm.
    LevelSort levelSort_;
    std::vector<KrakenData*> alive_;
    int listing_ = 0;
};

}  // namespace game
