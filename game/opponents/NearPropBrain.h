#pragma once

#include "game/opponents/BotSight.h"
#include "game/opponents/PropSeekingBrain.h"

namespace game {

struct DifficultyBalance;

// Prop seeking from what the bot sees: the best bite in sight (bigger and nearer is better), and
// with nothing in sight a prop of the level drawn by its index to swim towards. A choice costs
// what lies near, whatever the level's size; the level's list is never reordered.
class NearPropBrain : public PropSeekingBrain {
public:
    explicit NearPropBrain(const DifficultyBalance& eyes) : eyes_(eyes) {}

    engine::Transform* ChooseTarget(EnemyController& bot) override;

private:
    const DifficultyBalance& eyes_;
    BotSight sight_;
};

}  // namespace game
