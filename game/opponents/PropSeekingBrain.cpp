#include "game/opponents/PropSeekingBrain.h"

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/core/LevelController.h"
#include "game/opponents/EnemyController.h"
#include "game/player/KrakenGrowth.h"
#include "game/world/PropsObject.h"

namespace game {

namespace {

constexpr float kReached = 0.5f;

}  // namespace

// The whole list is shuffled in place each time (the level puts it back in order for the next
// level), and the first prop that fits is the one.
engine::Transform* PropSeekingBrain::ChooseTarget(EnemyController& bot) {
    LevelController* level = bot.dependencyContainerSO->CurrencyLevel;
    if (!level) return nullptr;
    std::vector<PropsObject*>& props = level->PropsObjects();
    DependencyContainer::Shuffle(props, bot.dependencyContainerSO->shuffleRandom);
    for (PropsObject* prop : props) {
        if (IsEnemyTarget(bot, *prop)) return prop->PropTransform();
    }
    return nullptr;
}

float PropSeekingBrain::ThinkSeconds(EnemyController& bot, const engine::Transform*) {
    return bot.scene().random.Range(0.5f, 1.0f);
}

bool PropSeekingBrain::IsEnemyTarget(const EnemyController& bot, const PropsObject& prop) {
    const engine::GameObject* o = prop.PropGameObject();
    const KrakenData& me = bot.Data();
    return o && o->activeInHierarchy() && prop.IsEnemyTarget() &&
           KrakenGrowth::CanEatProp(me.Level, prop.NeedLevel) && prop.LevelStage == me.LevelStage;
}

// Reached, or no longer at the bot's height (it rose, or the prop was eaten and flew off).
bool PropSeekingBrain::TargetDone(const EnemyController& bot,
                                  const engine::Transform& target) const {
    const glm::vec3 here = bot.enemyTransform->position();
    const glm::vec3 there = target.position();
    return glm::distance(here, there) < kReached || there.y > here.y + kReached ||
           there.y < here.y - kReached;
}

// Only across, never up or down.
glm::vec3 PropSeekingBrain::Aim(glm::vec3 here, glm::vec3 there) const {
    return glm::vec3(there.x, here.y, there.z);
}

}  // namespace game
