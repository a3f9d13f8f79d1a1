#pragma once

#include <memory>
#include <utility>

#include <glm/geometric.hpp>

#include "game/core/KrakenData.h"
#include "game/opponents/BotBrain.h"
#include "game/opponents/BotSight.h"
#include "game/opponents/DifficultyBalance.h"

namespace game {

// A brain that watches the krakens in sight and takes over from another brain while it is busy
// with one of them (a prey, a threat); the rest of the time every question goes to the other.
class WatchfulBrain : public BotBrain {
public:
    float ThinkSeconds(EnemyController& bot, const engine::Transform* target) override {
        if (Busy() || noticing_.who || !otherwise_) return eyes_.ReactionSeconds;
        return otherwise_->ThinkSeconds(bot, target);
    }
    bool TargetDone(const EnemyController& bot, const engine::Transform& target) const override {
        if (const KrakenData* k = Busy()) return !k->IsAlive;
        return otherwise_ ? otherwise_->TargetDone(bot, target) : true;
    }
    using BotBrain::Aim;
    glm::vec3 Aim(glm::vec3 here, glm::vec3 there) const override {
        if (!Busy() && otherwise_) return otherwise_->Aim(here, there);
        return BusyAim(here, there);
    }
    float RecheckSeconds() const override { return eyes_.ReactionSeconds; }
    void Released() override {
        noticing_ = {};
        if (otherwise_) otherwise_->Released();
    }

protected:
    WatchfulBrain(const DifficultyBalance& eyes, std::unique_ptr<BotBrain> otherwise)
        : eyes_(eyes), otherwise_(std::move(otherwise)) {}

    // The kraken it is busy with, or null.
    virtual const KrakenData* Busy() const = 0;
    // Where it heads while busy.
    virtual glm::vec3 BusyAim(glm::vec3 here, glm::vec3 there) const = 0;

    const DifficultyBalance& eyes_;
    std::unique_ptr<BotBrain> otherwise_;
    BotSight sight_;
    Noticing noticing_;
};

}  // namespace game
