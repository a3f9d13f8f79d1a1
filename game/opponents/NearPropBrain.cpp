/*
 * Chooses the prop a bot swims to next. Props in sight are scored and the best one wins; with
 * none, a few random draws from the whole level look for an acceptable one. Null means no choice
 * this time.
 */
#include "game/opponents/NearPropBrain.h"

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/LevelController.h"
#include "game/opponents/EnemyController.h"
#include "game/world/PropsObject.h"

namespace game {

namespace {

// Draws of a far prop before the bot waits for its next choice.
constexpr int kFarTries = 4;

}  // namespace

engine::Transform* NearPropBrain::ChooseTarget(EnemyController& bot) {
    LevelController* level = bot.dependencyContainerSO->CurrencyLevel;
    if (!level) return nullptr;
    sight_.Look(bot, eyes_, BotSight::Looking::Props);
    const glm::vec3 here = bot.enemyTransform->position();
    PropsObject* best = nullptr;
    float bestScore = 0;
    for (PropsObject* prop : sight_.props()) {
        const float distance = glm::distance(here, prop->PropTransform()->position());
        // Need level weighs against distance: level 3 at 6 units scores 4/8 = 0.5 and beats level
        // 0 at 1 unit with 1/3. The added 2 keeps the divisor above zero.
        const float score = static_cast<float>(prop->NeedLevel + 1) / (distance + 2.0f);
        if (score > bestScore) {
            bestScore = score;
            best = prop;
        }
    }
    if (best) return best->PropTransform();
    const std::vector<PropsObject*>& props = level->PropsObjects();
    if (props.empty()) return nullptr;
    // Draws may repeat a prop, so null can come back even when a valid one exists.
    for (int i = 0; i < kFarTries; ++i) {
        PropsObject* prop =
            props[static_cast<size_t>(bot.scene().random.Range(0, static_cast<int>(props.size())))];
        if (IsEnemyTarget(bot, *prop)) return prop->PropTransform();
    }
    return nullptr;
}

}  // namespace game
