#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenData.h"
#include "game/core/LevelController.h"
#include "game/player/PlayerController.h"
#include "game/ui/BackgroundController.h"
#include "game/ui/MainPanelController.h"
#include "game/world/PropsObject.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {

// The real scene with the profile loaded and the lobby prepared, as after the loading splash.
class LevelFixture : public GameFixture {
protected:
    GameWorld& BuildLobby(uint64_t seed = 1) {
        Build(seed);
        // Through the loading splash, which loads the profile and shows the lobby.
        const engine::GameObject* lobby = world->ui.mainPanel->panelContainer;
        for (int i = 0; i < 600 && !lobby->activeInHierarchy(); ++i)
            Step();
        EXPECT_TRUE(lobby->activeInHierarchy()) << "the lobby follows the loading splash";
        Step();
        return *world;
    }
    void StartLevel() {
        GameManager::LevelStartAction.Raise();
        Step();
    }

    PlayerController& player() { return *world->level.playerController; }
    KrakenData& data() { return player().KrakenData(); }
    LevelController& level() { return *world->level.levelController; }
    engine::FloatingJoystick& joystick() { return *world->level.joystick; }
    float now() const { return world->scene.time.time; }

    // A prop of that level and layer with no other prop within `clear` units.
    PropsObject& IsolatedProp(int needLevel, LevelStage stage = LevelStage::Down, float clear = 3) {
        for (PropsObject* p : level().PropsObjects()) {
            if (p->NeedLevel != needLevel || p->LevelStage != stage) continue;
            const glm::vec3 at = p->PropTransform()->position();
            bool alone = true;
            for (PropsObject* q : level().PropsObjects()) {
                if (q != p && q->LevelStage == stage &&
                    glm::distance(q->PropTransform()->position(), at) < clear) {
                    alone = false;
                    break;
                }
            }
            if (alone) return *p;
        }
        ADD_FAILURE() << "no isolated prop of level " << needLevel;
        return *level().PropsObjects().front();
    }

    // Grows the kraken to the surfacing level by a bite, as in play: the surfacing starts.
    void BiteToSurfacingLevel() {
        const int surfacing = world->playerStorage.PlayerParams().LevelToUpWorld() - 1;
        data().Level = surfacing - 1;
        player().Rules().levelProgress = 0.99f;
        player().PickUpObject(surfacing);
        ASSERT_EQ(data().Level, surfacing);
    }

    // Puts the kraken on the floor next to the prop, its trigger overlapping it.
    void PlaceBeside(PropsObject& prop) {
        const glm::vec3 at = prop.PropTransform()->position();
        player().transform().SetPosition(
            glm::vec3(at.x + 0.3f, at.y - prop.PropTransform()->localScale().y / 2, at.z));
    }
};

}  // namespace game::testing
