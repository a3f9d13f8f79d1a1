#pragma once

#include <memory>
#include <utility>

#include "game/opponents/WatchfulBrain.h"

namespace game {

struct DifficultyBalance;

// Turns away from a bigger kraken that comes near (one that could eat it), a reaction time after
// seeing it, and swims off until it is far enough or out of sight. Otherwise the other brain
// decides.
class WaryBrain : public WatchfulBrain {
public:
    WaryBrain(const DifficultyBalance& eyes, std::unique_ptr<BotBrain> otherwise)
        : WatchfulBrain(eyes, std::move(otherwise)) {}

    engine::Transform* ChooseTarget(EnemyController& bot) override;
    bool Reconsider(EnemyController& bot, const engine::Transform& target) override;
    void Released() override;

    // The kraken it flees, or null.
    const KrakenData* Threat() const { return fleeing_ ? threat_ : nullptr; }

private:
    const KrakenData* Busy() const override { return Threat(); }
    glm::vec3 BusyAim(glm::vec3 here, glm::vec3 there) const override;
    const SeenKraken* NearestThreat(EnemyController& bot);
    bool Near(const EnemyController& bot, float distance, float size, float reach) const;

    bool fleeing_ = false;
    KrakenData* threat_ = nullptr;
    engine::Transform* threatAt_ = nullptr;
    float threatSize_ = 0;
};

}  // namespace game
