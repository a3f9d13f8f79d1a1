/*
 * Wraps another brain and overrides it when a kraken that can damage the bot comes too near.
 * ChooseTarget and Reconsider both pass the nearest threat through noticing_, and flight starts in
 * ChooseTarget once that confirms it. The threat's own transform then becomes the target, and
 * BusyAim steers the opposite way. Until then the wrapped brain decides.
 */
#include "game/opponents/WaryBrain.h"

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/opponents/DifficultyBalance.h"
#include "game/opponents/EnemyController.h"

namespace game {

namespace {

// Safe again at this many times the distance that turned it.
constexpr float kSafeFactor = 1.6f;
// How far ahead of itself a fleeing bot aims.
constexpr float kFleeStep = 6.0f;

}  // namespace

// Both sizes widen the range: a wary distance of 10 with sizes 2 and 3 gives 15 at reach 1, and 24
// at kSafeFactor. The gap stops a bot on the border from flickering between fleeing and not.
bool WaryBrain::Near(const EnemyController& bot, float distance, float size, float reach) const {
    return distance < (eyes_.WaryDistance + BotSight::Size(bot) + size) * reach;
}

const SeenKraken* WaryBrain::NearestThreat(EnemyController& bot) {
    sight_.Look(bot, eyes_, BotSight::Looking::Krakens);
    const KrakenData& me = bot.Data();
    const SeenKraken* nearest = nullptr;
    for (const SeenKraken& k : sight_.krakens()) {
        if (!DependencyContainer::CanDamage(me, *k.data)) continue;
        if (!Near(bot, k.distance, k.size, 1.0f)) continue;
        if (!nearest || k.distance < nearest->distance) nearest = &k;
    }
    return nearest;
}

engine::Transform* WaryBrain::ChooseTarget(EnemyController& bot) {
    const float now = bot.scene().time.time;
    const SeenKraken* threat = NearestThreat(bot);
    if (noticing_.Update(threat ? threat->data : nullptr, now, eyes_.ReactionSeconds)) {
        fleeing_ = true;
        // Copied out because threat points into the list held by sight_, while the flight lasts
        // over later looks.
        threat_ = threat->data;
        threatAt_ = threat->at;
        threatSize_ = threat->size;
        return threatAt_;
    }
    fleeing_ = false;
    // Its errand goes on while it makes sure of what it saw.
    return otherwise_ ? otherwise_->ChooseTarget(bot) : nullptr;
}

bool WaryBrain::Reconsider(EnemyController& bot, const engine::Transform& target) {
    if (fleeing_) {
        const KrakenData& me = bot.Data();
        const float distance = glm::distance(
            glm::vec2(bot.enemyTransform->position().x, bot.enemyTransform->position().z),
            glm::vec2(threatAt_->position().x, threatAt_->position().z));
        const bool safe = !threat_->IsAlive || !threatAt_->gameObject().activeInHierarchy() ||
                          threat_->LevelStage != me.LevelStage ||
                          !DependencyContainer::CanDamage(me, *threat_) ||
                          !Near(bot, distance, threatSize_, kSafeFactor);
        // While in flight no new look is taken, so another kraken coming nearer does not switch
        // the threat.
        if (!safe) return false;
        fleeing_ = false;
        // Noticing starts over, so the next threat has to be confirmed afresh.
        noticing_ = {};
        return true;
    }
    const float now = bot.scene().time.time;
    const SeenKraken* threat = NearestThreat(bot);
    if (noticing_.Update(threat ? threat->data : nullptr, now, eyes_.ReactionSeconds)) return true;
    return otherwise_ ? otherwise_->Reconsider(bot, target) : true;
}

// Straight away from the threat, across the layer; the arena's wall turns it along.
glm::vec3 WaryBrain::BusyAim(glm::vec3 here, glm::vec3 there) const {
    glm::vec3 away = here - there;
    away.y = 0;
    const float length = glm::length(away);
    // On the same spot there is no direction to normalise, so +x is taken. Otherwise, from (3, 0,
    // 4) with the threat at the origin, the aim is (6.6, 0, 8.8).
    away = length > 1e-4f ? away / length : glm::vec3(1, 0, 0);
    return here + away * kFleeStep;
}

void WaryBrain::Released() {
    fleeing_ = false;
    threat_ = nullptr;
    threatAt_ = nullptr;
    WatchfulBrain::Released();
}

}  // namespace game
