#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "game/opponents/EnemiesController.h"
#include "game/opponents/EnemyController.h"
#include "tests/game/player/LevelFixture.h"

namespace game::testing {

// The real scene with a level running and the roster's bots placed in it.
class BotFixture : public LevelFixture {
protected:
    EnemiesController& roster() { return *world->enemiesController; }
    EnemyController& bot(size_t i) {
        return *static_cast<EnemyController*>(roster().enemies.at(i));
    }
    int BotCount() const { return static_cast<int>(world->enemiesController->enemies.size()); }

    // Starts the level as the main panel does and waits for the fill to place everyone.
    void StartLevelWithBots() {
        StartLevel();
        EnemiesController::SpawnEnemiesAction.Raise();
        const int count = roster().BotCount();
        StepSeconds(EnemiesController::kSpawnInterval * static_cast<float>(count) + 0.1);
    }

    // Holds a bot still at a place of the deep layer, away from everything else.
    void Park(EnemyController& e, glm::vec3 at) {
        e.IsMove = false;
        e.enemyTarget = nullptr;
        e.transform().SetPosition(at);
    }

    engine::Collider& BodyOf(EnemyController& e) { return *e.bodyCollider; }

    // Every bot but the ones listed stands still far away, so nothing else touches.
    void ParkOthers(std::initializer_list<const EnemyController*> keep) {
        for (int i = 0; i < BotCount(); ++i) {
            EnemyController& e = bot(static_cast<size_t>(i));
            bool kept = false;
            for (const EnemyController* k : keep)
                kept = kept || k == &e;
            if (!kept && e.Data().IsAlive)
                Park(e, glm::vec3(-50.0f + 3.0f * static_cast<float>(i), 0, -55));
        }
    }
};

}  // namespace game::testing
