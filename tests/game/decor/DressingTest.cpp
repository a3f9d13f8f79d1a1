/*
 * Builds the lobby and checks the decoration in it: which pieces carry a rocking or spinning
 * component, the sorting order of their meshes, and which are active. Pieces are found by their
 * content name, and an ordered piece's mesh by that name plus "_Mesh". The motion check compares
 * local rotations before and after half a second of stepping, with the scene marked as drawn
 * because rocking is not applied to undrawn frames.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Renderer.h"
#include "game/decor/LocalRotator.h"
#include "game/decor/MeshRendererOrder.h"
#include "game/decor/Rotator.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class DressingTest : public LevelFixture {};

TEST_F(DressingTest, TheLevelsDressingSwaysTurnsAndKeepsItsDrawOrder) {
    BuildLobby();
    int rockers = 0, spinners = 0, ordered = 0;
    for (const DressingContent& d : content.dressing) {
        engine::GameObject* pivot = world->scene.Find(d.name);
        ASSERT_NE(pivot, nullptr) << d.name;
        rockers += pivot->GetComponent<LocalRotator>() != nullptr;
        spinners += pivot->GetComponent<Rotator>() != nullptr;
        if (d.order) {
            engine::GameObject* body = world->scene.Find(d.name + "_Mesh");
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->GetComponent<engine::Renderer>()->sortingOrder, *d.order);
            ++ordered;
        }
    }
    // Without these counts the loop would also pass on an empty dressing list, or on one where
    // nothing rocks, spins or sets an order.
    EXPECT_GT(rockers, 0);
    EXPECT_GT(spinners, 0);
    EXPECT_GT(ordered, 0);

    // Drawn, as a window draws it: the swaying is only for the picture.
    world->scene.renderSettings.drawn = true;
    engine::GameObject& kelp = *world->scene.Find("Kelp_0");
    engine::GameObject& fish = *world->scene.Find("Fish_0_0");
    const glm::quat kelpBefore = kelp.transform.localRotation();
    const glm::quat fishBefore = fish.transform.localRotation();
    StepSeconds(0.5);
    // The limits are radians: 0.01 is about 0.6 degrees, 0.1 about 5.7.
    EXPECT_GT(glm::angle(kelp.transform.localRotation() * glm::inverse(kelpBefore)), 0.01f);
    EXPECT_GT(glm::angle(fish.transform.localRotation() * glm::inverse(fishBefore)), 0.1f);
}

TEST_F(DressingTest, SurfaceDressingShowsOnlyWithTheSurfaceLayer) {
    BuildLobby();
    engine::GameObject& buoy = *world->scene.Find("Buoy_0");
    engine::GameObject& kelp = *world->scene.Find("Kelp_0");
    EXPECT_FALSE(buoy.activeInHierarchy());
    EXPECT_TRUE(kelp.activeInHierarchy());
}

}  // namespace
}  // namespace game
