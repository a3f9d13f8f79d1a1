#pragma once

#include <memory>
#include <utility>

#include "game/opponents/BotBrain.h"
#include "game/opponents/BotSight.h"

namespace game {

struct DifficultyBalance;

// Turns away from a bigger kraken that comes near (one that could eat it), a reaction time after
// seeing it, and swims off until it is far enough or out of sight. Otherwise the other brain
// decides.
class WaryBrain : public BotBrain {
public:
    WaryBrain(const DifficultyBalance& eyes, std::unique_ptr<BotBrain> otherwise)
        : eyes_(eyes), otherwise_(std::move(otherwise)) {}

    engine::Transform* ChooseTarget(EnemyController& bot) override;
    float ThinkSeconds(EnemyController& bot, const engine::Transform* target) override;
    bool TargetDone(const EnemyController& bot, const engine::Transform& target) const override;
    using BotBrain::Aim;
    glm::vec3 Aim(glm::vec3 here, glm::vec3 there) const override;
    bool Reconsider(EnemyController& bot, const engine::Transform& target) override;
    float RecheckSeconds() const override;
    void Released() override;

    // The kraken it flees, or null.
    const KrakenData* Threat() const { return fleeing_ ? threat_ : nullptr; }

private:
    const SeenKraken* NearestThreat(EnemyController& bot);
    bool Near(const EnemyController& bot, float distance, float size, float reach) const;

    const DifficultyBalance& eyes_;
    std::unique_ptr<BotBrain> otherwise_;
    BotSight sight_;
    Noticing noticing_;
    bool fleeing_ = false;
    KrakenData* threat_ = nullptr;
    engine::Transform* threatAt_ = nullptr;
    float threatSize_ = 0;
};

}  // namespace game
