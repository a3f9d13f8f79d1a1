#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/opponents/WatchfulBrain.h"

namespace game {

struct DifficultyBalance;

// Goes for a smaller kraken of its layer it sees (the player or a bot), a reaction time after
// seeing it. It gives up when the prey is shielded, grows out of reach, leaves its sight or is
// not caught within the hunt's seconds, and then lets that prey be for a while. With no prey in
// sight the other brain decides.
class HunterBrain : public WatchfulBrain {
public:
    HunterBrain(const DifficultyBalance& eyes, std::unique_ptr<BotBrain> otherwise)
        : WatchfulBrain(eyes, std::move(otherwise)) {
        // Room for the few preys let be at once, so a hunt given up allocates nothing.
        ignored_.reserve(8);
    }

    engine::Transform* ChooseTarget(EnemyController& bot) override;
    bool Reconsider(EnemyController& bot, const engine::Transform& target) override;
    void Released() override;

    // The kraken being chased, or null.
    const KrakenData* Prey() const { return hunting_ ? prey_ : nullptr; }

private:
    const KrakenData* Busy() const override { return Prey(); }
    glm::vec3 BusyAim(glm::vec3 here, glm::vec3 there) const override;
    // The prey it would go for now, or null.
    const SeenKraken* BestPrey(EnemyController& bot, float now);
    bool Ignored(const KrakenData* k, float now) const;
    bool GiveUp(EnemyController& bot, float now);

    bool hunting_ = false;
    KrakenData* prey_ = nullptr;
    engine::Transform* preyAt_ = nullptr;
    float huntSince_ = 0;
    std::vector<std::pair<const KrakenData*, float>> ignored_;
};

}  // namespace game
