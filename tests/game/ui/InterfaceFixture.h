#pragma once

#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameWorld.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/UITutorial.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/Recorder.h"

namespace game::testing {

// The real scene, with helpers to reach the screens as a player would.
class InterfaceFixture : public GameFixture {
protected:
    static bool Shown(const engine::GameObject* container) {
        return container && container->activeInHierarchy();
    }

    // Steps until the condition holds, at most the given seconds; says whether it did.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double end = world->scene.time.time + seconds;
        while (!done()) {
            if (world->scene.time.time > end) return false;
            Step();
        }
        return true;
    }

    // Built, through the loading splash, with the lobby on screen.
    GameWorld& BuildToLobby() {
        Build();
        EXPECT_TRUE(StepUntil([&] { return Shown(world->ui.mainPanel->panelContainer); }, 10))
            << "the lobby follows the loading splash";
        return *world;
    }

    glm::vec2 Centre(const engine::Component& c) const {
        return c.gameObject().GetComponent<engine::RectTransform>()->GetScreenRect().center();
    }
};

}  // namespace game::testing
