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

// Asks memory for the whole object ahead of its reading.
template <typename T>
void FetchWhole(const T* object) {
    const char* bytes = reinterpret_cast<const char*>(object);
    for (size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(bytes + at);
}

}  // namespace

float BotSight::Size(const EnemyController& bot) {
    return bot.enemyBodyTransform ? bot.enemyBodyTransform->lossyScale().y : 1.0f;
}

float BotSight::Radius(const EnemyController& bot, const DifficultyBalance& eyes) {
    return eyes.SightRadius + eyes.SightPerSize * Size(bot);
}

bool BotSight::Sees(const EnemyController& bot, const DifficultyBalance& eyes, glm::vec3 at) {
    float distance = 0;
    return View(bot, eyes).Sees(at, distance);
}

BotSight::View::View(const EnemyController& bot, const DifficultyBalance& eyes)
    : here_(bot.enemyTransform->position()),
      radius_(Radius(bot, eyes)),
      nearSense_(eyes.NearSense + Size(bot)),
      cosine_(std::cos(eyes.SightHalfAngle * kPi / 180.0f)) {
    if (!bot.enemyBodyTransform) return;
    const glm::vec3 ahead = Flat(bot.enemyBodyTransform->forward());
    const float length = glm::length(ahead);
    if (length < 1e-4f) return;
    ahead_ = ahead / length;
    headed_ = true;
}

bool BotSight::View::Sees(glm::vec3 at, float& distance) const {
    const glm::vec3 offset = Flat(at - here_);
    distance = glm::length(offset);
    if (distance > radius_) return false;
    if (distance <= nearSense_ || !headed_) return true;
    return glm::dot(ahead_, offset / distance) >= cosine_;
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
    const View view(bot, eyes);
    const glm::vec3 here = view.here();
    const glm::vec2 floor(here.x, here.z);
    const KrakenData& me = bot.Data();
    float distance = 0;
    if (what == Looking::Props) {
        // Sight first, on the prop's binned place: most of what the grid hands over lies
        // outside the bot's view and costs no look at the prop itself. The props in sight are
        // fetched from memory together, then asked whether they are food, in the grid's order.
        grid.PropsNear(me.LevelStage, floor, view.radius(), [&](PropsObject& prop, glm::vec2 home) {
            if (!view.Sees(glm::vec3(home.x, here.y, home.y), distance)) return;
            FetchWhole(&prop);
            props.push_back(&prop);
        });
        // Then their objects, which the checks and the chooser's distances read.
        for (const PropsObject* prop : props) {
            if (const engine::GameObject* o = prop->PropGameObject()) FetchWhole(o);
        }
        std::erase_if(props, [&](const PropsObject* prop) {
            return prop->IsDestructed() || !PropSeekingBrain::IsEnemyTarget(bot, *prop);
        });
        return;
    }
    // A kraken may have swum a step since the bins were filled.
    grid.KrakensNear(me.LevelStage, floor, view.radius() + 1.0f, [&](const RivalGrid::Kraken& k) {
        if (k.data == &me || !k.data->IsAlive || k.data->LevelStage != me.LevelStage) return;
        const glm::vec3 at = k.at->position();
        if (!view.Sees(at, distance)) return;
        krakens.push_back({k.data, k.at, distance, k.size});
    });
}

}  // namespace game
