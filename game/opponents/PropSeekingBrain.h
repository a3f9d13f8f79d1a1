#pragma once

#include "game/opponents/BotBrain.h"

namespace game {

class PropsObject;

// The bots' first brain: it swims from prop to prop of its own layer that it may eat, chosen at
// random, and thinks again every half second to second.
class PropSeekingBrain : public BotBrain {
public:
    engine::Transform* ChooseTarget(EnemyController& bot) override;
    float ThinkSeconds(EnemyController& bot, const engine::Transform* target) override;
    bool TargetDone(const EnemyController& bot, const engine::Transform& target) const override;
    using BotBrain::Aim;
    glm::vec3 Aim(glm::vec3 here, glm::vec3 there) const override;

    // A prop the bot would go for: in play, of its layer, and at most one level above it.
    static bool IsEnemyTarget(const EnemyController& bot, const PropsObject& prop);
};

}  // namespace game
