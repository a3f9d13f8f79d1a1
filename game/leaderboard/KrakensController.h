#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/IKraken.h"
#include "game/leaderboard/Ranking.h"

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

    // In rank order after each update, the records registered since at the end. Never cleared:
    // dead and pooled bots keep their records.
    const std::vector<KrakenData*>& KrakenDatas() const { return ranking_.Order(); }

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

    Ranking ranking_;
    // By the ranking's key: the kraken a record was first registered with, for the crown.
    std::vector<IKraken*> owners_;
};

}  // namespace game
