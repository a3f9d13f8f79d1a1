/*
 * Checks how a capsule-shaped mover is stopped by floors and scene bounds, and how it takes part
 * in triggers. SetUp supplies a floor, a mover and one scene step; tests then place the object,
 * call Move with a displacement and read the position, isGrounded or velocity. A floor stops a
 * mover that comes down onto its top but lets it pass from below, while bounds also hold it at the
 * sides and ceiling.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

class CharacterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 20 x 20 floor whose top is at y = 0.
        GameObject& floor = scene.CreateObject("floor");
        floor.transform.SetLocalPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(glm::vec3(20, 1, 20));
        // A capsule 2 high whose bottom is at the object's position.
        kraken = &scene.CreateObject("kraken");
        kraken->tag = "Player";
        mover = &kraken->AddComponent<CharacterController>(0.5f, 2.0f, glm::vec3(0, 1, 0));
        // The velocity test relies on this step for its frame time, as it makes none of its own.
        scene.Step(0.02);
    }
    glm::vec3 Position() const { return kraken->transform.position(); }
    void Place(glm::vec3 p) { kraken->transform.SetLocalPosition(p); }

    Scene scene;
    GameObject* kraken = nullptr;
    CharacterController* mover = nullptr;
};

TEST_F(CharacterControllerTest, ComingDownOntoAFloorStopsOnItsTop) {
    Place({0, 2, 0});
    mover->Move({0, -5, 0});
    EXPECT_NEAR(Position().y, 0.0f, 1e-5f);
    EXPECT_TRUE(mover->isGrounded());

    mover->Move({1, 0, 0});
    EXPECT_NEAR(Position().x, 1.0f, 1e-5f);
    EXPECT_TRUE(mover->isGrounded()) << "walking along the floor keeps it grounded";
    mover->Move({0, 0.5f, 0});
    EXPECT_FALSE(mover->isGrounded()) << "moving up leaves the floor";
}

TEST_F(CharacterControllerTest, FloorsAreOpenFromBelowAndFromTheSide) {
    Place({0, -3, 0});
    mover->Move({0, 5, 0});
    EXPECT_NEAR(Position().y, 2.0f, 1e-5f) << "passes up through the floor";
    EXPECT_FALSE(mover->isGrounded());
    mover->Move({0, -5, 0});
    EXPECT_NEAR(Position().y, 0.0f, 1e-5f) << "and lands on it coming back";

    // The feet start 0.3 under the top, inside the floor's thickness of 1. Landing needs a start
    // at or above the top, so the mover is not pushed back up.
    Place({0, -0.3f, 0});
    mover->Move({0, -0.1f, 0});
    EXPECT_NEAR(Position().y, -0.4f, 1e-5f) << "a mover already below the top keeps falling";
    EXPECT_FALSE(mover->isGrounded());

    // The move ends at x = 10.3, past the edge at 10. The capsule's radius of 0.5 still reaches
    // over the floor, so support is judged by the object's own position, not by its width.
    Place({9.8f, 0, 0});
    mover->Move({0.5f, 0, 0});
    mover->Move({0, -1, 0});
    EXPECT_NEAR(Position().y, -1.0f, 1e-5f) << "past the edge there is no floor";
}

TEST_F(CharacterControllerTest, TriggerBoxesAndBoxesOfItsOwnObjectAreNotFloors) {
    GameObject& zone = scene.CreateObject("zone");
    zone.transform.SetLocalPosition({0, 5, 0});
    zone.AddComponent<BoxCollider>(glm::vec3(4, 2, 4)).SetIsTrigger(true);
    kraken->AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
    Place({0, 7, 0});
    // Passes the zone's top at y = 6 and ends 0.5 above the real floor, so it is neither stopped
    // nor grounded.
    mover->Move({0, -6.5f, 0});
    EXPECT_NEAR(Position().y, 0.5f, 1e-5f);
    EXPECT_FALSE(mover->isGrounded());
}

TEST_F(CharacterControllerTest, BoundsKeepTheWholeCapsuleInsideAndTheirBottomIsGround) {
    scene.physics.SetBounds({-5, -10, -5}, {5, 10, 5});
    Place({0, 2, 0});
    // The walls keep the radius inside, 5 - 0.5 = 4.5, and the ceiling keeps the height inside,
    // which leaves the feet at 10 - 2 = 8.
    mover->Move({100, 0, -100});
    EXPECT_NEAR(Position().x, 4.5f, 1e-5f);
    EXPECT_NEAR(Position().z, -4.5f, 1e-5f);
    mover->Move({0, 100, 0});
    EXPECT_NEAR(Position().y, 8.0f, 1e-5f);

    Place({0, -3, 0});  // under the floor
    mover->Move({0, -100, 0});
    EXPECT_NEAR(Position().y, -10.0f, 1e-5f);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(CharacterControllerTest, VelocityIsTheDistanceCoveredOverTheFrameTime) {
    scene.physics.SetBounds({-5, -10, -5}, {5, 10, 5});
    Place({0, 0, 0});
    mover->Move({0.1f, 0, 0});
    EXPECT_NEAR(mover->velocity().x, 0.1f / scene.time.deltaTime, 1e-3f);
    // Only 0.1 is left before the limit of 4.5, so at a frame time of 0.02 the speed is 5, not 50.
    Place({4.4f, 0, 0});
    mover->Move({1, 0, 0});
    EXPECT_NEAR(mover->velocity().x, 0.1f / scene.time.deltaTime, 1e-2f)
        << "only the distance inside the bounds counts";
}

TEST_F(CharacterControllerTest, DisabledMoverStaysButTriggersOnItsObjectStillWork) {
    // A local class cannot use the function's ordinary variables, so the log is static; it
    // outlives the test and is cleared before use.
    static std::vector<std::string> seen;
    class Recorder : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            seen.push_back(gameObject().name + "<" + other.gameObject().name + ":" + other.tag());
        }
    };
    seen.clear();
    kraken->AddComponent<Recorder>();
    GameObject& booster = scene.CreateObject("booster");
    booster.transform.SetLocalPosition({0, 1, 0});
    booster.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    Place({0, 0, 0});
    scene.Step(0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"kraken<booster:Untagged"}))
        << "the mover is a solid collider that triggers touch";

    seen.clear();
    mover->SetEnabled(false);
    mover->Move({3, 0, 0});
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    // With the mover disabled, this trigger is the object's only active collider. It starts new
    // pairs with the booster, itself a trigger, and with the solid prop, whose centre is 0.5 away,
    // less than the radii's sum of 1.
    auto& mouth = kraken->AddComponent<SphereCollider>(0.5f, glm::vec3(0, 1, 0));
    mouth.SetIsTrigger(true);
    GameObject& prop = scene.CreateObject("prop");
    prop.tag = "PickUp";
    prop.transform.SetLocalPosition({0, 1.5f, 0});
    prop.AddComponent<SphereCollider>(0.5f);
    scene.Step(0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"kraken<booster:Untagged", "kraken<prop:PickUp"}));
}

}  // namespace
}  // namespace engine
