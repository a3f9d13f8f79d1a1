#include "game/opponents/BotSight.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/opponents/DifficultyBalance.h"
#include "game/opponents/EnemiesController.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/PropSeekingBrain.h"
#include "game/opponents/RivalGrid.h"
#include "game/world/PropsObject.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;

glm::vec3 Flat(glm::vec3 v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

}  // namespace

float BotSight::Size(const EnemyController& bot) {
    return bot.enemyBodyTransform ? bot.enemyBodyTransform->lossyScale().y : 1.0f;
}

float BotSight::Radius(const EnemyController& bot, const DifficultyBalance& eyes) {
    return eyes.SightRadius + eyes.SightPerSize * Size(bot);
}

bool BotSight::Sees(const EnemyController& bot, const DifficultyBalance& eyes, glm::vec3 at) {
    const glm::vec3 offset = Flat(at - bot.enemyTransform->position());
    const float distance = glm::length(offset);
    if (distance > Radius(bot, eyes)) return false;
    if (distance <= eyes.NearSense + Size(bot) || !bot.enemyBodyTransform) return true;
    const glm::vec3 ahead = Flat(bot.enemyBodyTransform->forward());
    const float length = glm::length(ahead);
    if (length < 1e-4f) return true;
    const float cosine = glm::dot(ahead / length, offset / distance);
    return cosine >= std::cos(eyes.SightHalfAngle * kPi / 180.0f);
}

BotSight::Seen BotSight::nothing_;

void BotSight::Look(EnemyController& bot, const DifficultyBalance& eyes, Looking what) {
    EnemiesController* roster = bot.roster;
    seen_ = roster ? &roster->SightLists() : &nothing_;
    std::vector<PropsObject*>& props = seen_->props;
    std::vector<SeenKraken>& krakens = seen_->krakens;
    props.clear();
    krakens.clear();
    if (!roster) return;
    const RivalGrid& grid = roster->RivalsGrid();
    const glm::vec3 here = bot.enemyTransform->position();
    const glm::vec2 floor(here.x, here.z);
    const float radius = Radius(bot, eyes);
    const KrakenData& me = bot.Data();
    if (what == Looking::Props) {
        // Sight first, on the prop's binned place: most of what the grid hands over lies
        // outside the bot's view and costs no look at the prop itself.
        grid.PropsNear(me.LevelStage, floor, radius, [&](PropsObject& prop, glm::vec2 home) {
            if (!Sees(bot, eyes, glm::vec3(home.x, here.y, home.y))) return;
            if (prop.IsDestructed() || !PropSeekingBrain::IsEnemyTarget(bot, prop)) return;
            props.push_back(&prop);
        });
        return;
    }
    // A kraken may have swum a step since the bins were filled.
    grid.KrakensNear(me.LevelStage, floor, radius + 1.0f, [&](const RivalGrid::Kraken& k) {
        if (k.data == &me || !k.data->IsAlive || k.data->LevelStage != me.LevelStage) return;
        const glm::vec3 at = k.at->position();
        if (!Sees(bot, eyes, at)) return;
        krakens.push_back({k.data, k.at, glm::length(Flat(at - here)), k.size});
    });
}

}  // namespace game
