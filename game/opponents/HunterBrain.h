#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/opponents/BotBrain.h"
#include "game/opponents/BotSight.h"

namespace game {

struct DifficultyBalance;

// Goes for a smaller kraken of its layer it sees (the player or a bot), a reaction time after
// seeing it. It gives up when the prey is shielded, grows out of reach, leaves its sight or is
// not caught within the hunt's seconds, and then lets that prey be for a while. With no prey in
// sight the other brain decides.
class HunterBrain : public BotBrain {
public:
    HunterBrain(const DifficultyBalance& eyes, std::unique_ptr<BotBrain> otherwise)
        : eyes_(eyes), otherwise_(std::move(otherwise)) {
        // Room for the few preys let be at once, so a hunt given up allocates nothing.
        ignored_.reserve(8);
    }

    engine::Transform* ChooseTarget(EnemyController& bot) override;
    float ThinkSeconds(EnemyController& bot, const engine::Transform* target) override;
    bool TargetDone(const EnemyController& bot, const engine::Transform& target) const override;
    using BotBrain::Aim;
    glm::vec3 Aim(glm::vec3 here, glm::vec3 there) const override;
    bool Reconsider(EnemyController& bot, const engine::Transform& target) override;
    float RecheckSeconds() const override;
    void Released() override;

    // The kraken being chased, or null.
    const KrakenData* Prey() const { return hunting_ ? prey_ : nullptr; }

private:
    // The prey it would go for now, or null.
    const SeenKraken* BestPrey(EnemyController& bot, float now);
    bool Ignored(const KrakenData* k, float now) const;
    bool GiveUp(EnemyController& bot, float now);

    const DifficultyBalance& eyes_;
    std::unique_ptr<BotBrain> otherwise_;
    BotSight sight_;
    Noticing noticing_;
    bool hunting_ = false;
    KrakenData* prey_ = nullptr;
    engine::Transform* preyAt_ = nullptr;
    float huntSince_ = 0;
    std::vector<std::pair<const KrakenData*, float>> ignored_;
};

}  // namespace game
