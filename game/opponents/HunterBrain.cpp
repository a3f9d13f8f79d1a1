#include "game/opponents/HunterBrain.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/opponents/DifficultyBalance.h"
#include "game/opponents/EnemyController.h"

namespace game {

namespace {

// A prey given up on is let be for this long.
constexpr float kIgnoreSeconds = 4.0f;

}  // namespace

bool HunterBrain::Ignored(const KrakenData* k, float now) const {
    return std::any_of(ignored_.begin(), ignored_.end(),
                       [&](const auto& e) { return e.first == k && e.second > now; });
}

const SeenKraken* HunterBrain::BestPrey(EnemyController& bot, float now) {
    sight_.Look(bot, eyes_, BotSight::Looking::Krakens);
    const KrakenData& me = bot.Data();
    const SeenKraken* best = nullptr;
    float bestScore = 0;
    for (const SeenKraken& k : sight_.krakens()) {
        // Never through a shield, never one it could not eat on reaching it.
        if (!DependencyContainer::CanDamage(*k.data, me) || Ignored(k.data, now)) continue;
        if (k.data->UnitType == UnitType::Player &&
            now < bot.ReleasedAt() + eyes_.PlayerGraceSeconds)
            continue;
        const float score = static_cast<float>(k.data->Level + 1) / (k.distance + 1.0f);
        if (score > bestScore) {
            bestScore = score;
            best = &k;
        }
    }
    return best;
}

engine::Transform* HunterBrain::ChooseTarget(EnemyController& bot) {
    const float now = bot.scene().time.time;
    std::erase_if(ignored_, [now](const auto& e) { return e.second <= now; });
    const SeenKraken* prey = BestPrey(bot, now);
    if (noticing_.Update(prey ? prey->data : nullptr, now, eyes_.ReactionSeconds)) {
        hunting_ = true;
        prey_ = prey->data;
        preyAt_ = prey->at;
        huntSince_ = now;
        return preyAt_;
    }
    hunting_ = false;
    // Something noticed but not yet acted on: look again after the reaction time.
    if (noticing_.who) return nullptr;
    return otherwise_ ? otherwise_->ChooseTarget(bot) : nullptr;
}

bool HunterBrain::GiveUp(EnemyController& bot, float now) {
    const KrakenData& me = bot.Data();
    if (!prey_->IsAlive || !preyAt_->gameObject().activeInHierarchy()) return true;
    bool out =
        prey_->LevelStage != me.LevelStage || !BotSight::Sees(bot, eyes_, preyAt_->position());
    out = out || now - huntSince_ > eyes_.HuntSeconds || prey_->Shilded;
    // Grown as big as the hunter (or the hunter shrank): no longer food.
    out = out || !DependencyContainer::CanDamage(*prey_, me);
    if (out) ignored_.emplace_back(prey_, now + kIgnoreSeconds);
    return out;
}

bool HunterBrain::Reconsider(EnemyController& bot, const engine::Transform& target) {
    const float now = bot.scene().time.time;
    if (hunting_) {
        if (!GiveUp(bot, now)) return false;
        hunting_ = false;
        noticing_ = {};
        return true;
    }
    // Swimming on the other brain's errand: prey in sight ends it once noticed.
    const SeenKraken* prey = BestPrey(bot, now);
    if (noticing_.Update(prey ? prey->data : nullptr, now, eyes_.ReactionSeconds)) return true;
    return otherwise_ ? otherwise_->Reconsider(bot, target) : true;
}

// Straight at the prey, across the layer only.
glm::vec3 HunterBrain::BusyAim(glm::vec3 here, glm::vec3 there) const {
    return glm::vec3(there.x, here.y, there.z);
}

void HunterBrain::Released() {
    hunting_ = false;
    prey_ = nullptr;
    preyAt_ = nullptr;
    ignored_.clear();
    WatchfulBrain::Released();
}

}  // namespace game
