#include "game/opponents/BotSight.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/LevelController.h"
#include "game/core/Tags.h"
#include "game/opponents/DifficultyBalance.h"
#include "game/opponents/EnemiesController.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/IEnemy.h"
#include "game/opponents/PropSeekingBrain.h"
#include "game/player/KrakenData.h"
#include "game/player/PlayerController.h"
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

void BotSight::Look(EnemyController& bot, const DifficultyBalance& eyes) {
    props.clear();
    krakens.clear();
    scratch_.clear();
    const glm::vec3 here = bot.enemyTransform->position();
    bot.scene().physics.OverlapSphere(here, Radius(bot, eyes), scratch_, false);
    DependencyContainer& shared = *bot.dependencyContainerSO;
    LevelController* level = shared.CurrencyLevel;
    const KrakenData& me = bot.Data();
    for (engine::Collider* c : scratch_) {
        if (!c->gameObject().activeInHierarchy()) continue;
        const engine::Bounds box = c->bounds();
        const glm::vec3 at = (box.min + box.max) * 0.5f;
        if (!Sees(bot, eyes, at)) continue;
        if (c->CompareTag(Tags::PickUp)) {
            PropsObject* prop = level ? level->GetPropsObject(*c) : nullptr;
            if (prop && !prop->IsDestructed() && PropSeekingBrain::IsEnemyTarget(bot, *prop))
                props.push_back(prop);
            continue;
        }
        SeenKraken seen;
        if (c->CompareTag(Tags::Player)) {
            PlayerController* player = shared.PlayerController;
            if (!player || player->IsDestructed()) continue;
            seen.data = &player->KrakenData();
            seen.at = &player->transform();
        } else if (c->CompareTag(Tags::Enemy)) {
            const EnemiesController* roster = shared.EnemiesController;
            IEnemy* other = roster ? roster->GetEnemyController(c->transform()) : nullptr;
            if (!other || other == &bot) continue;
            seen.data = &other->KrakenData();
            seen.at = &other->GetEnemyBodyTransform();
        } else {
            continue;
        }
        if (!seen.data->IsAlive || seen.data->LevelStage != me.LevelStage) continue;
        if (std::any_of(krakens.begin(), krakens.end(),
                        [&](const SeenKraken& k) { return k.data == seen.data; }))
            continue;
        const glm::vec3 extent = box.max - box.min;
        seen.size = std::max({extent.x, extent.y, extent.z});
        seen.distance = glm::length(Flat(seen.at->position() - here));
        krakens.push_back(seen);
    }
}

}  // namespace game
