/*
 * Checks the life of a prop that can be eaten: waking, flying to the mouth and shrinking, staying
 * hidden for a delay, and growing back where it stood. Most tests build the lobby, take one
 * isolated prop, call Destruct and step the clock to moments just before and after an expected
 * change. The others cut that cycle short with a second bite, a Config call or the preparing of a
 * level, and check that nothing left from the old cycle moves or hides the prop later. Home
 * position and size are read before the bite, because the animation changes both on the same
 * transform.
 */
#include "game/world/PropsObject.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class PropsObjectTest : public LevelFixture {
protected:
    // Read from the game's parameters, so the timings below follow the configured delay instead of
    // repeating its value.
    float delay() const { return world->gameStorage.GameParameters().DelayToRestore(); }
};

// A prop names its object and transform once it has woken, and not before: the brains skip
// props that have not.
TEST(PropsObjectWakeTest, APropNamesItsOwnObjectOnceAwake) {
    engine::Scene scene;
    engine::GameObject& asleep = scene.CreateObject("rock_1");
    // Switched off before the component is added and the scene flushed, so the flush wakes rock_2
    // but not this one.
    asleep.SetActive(false);
    PropsObject& waiting = asleep.AddComponent<PropsObject>();
    engine::GameObject& awake = scene.CreateObject("rock_2");
    PropsObject& woken = awake.AddComponent<PropsObject>();
    scene.FlushCreated();
    struct Case {
        const char* what;
        PropsObject& prop;
        engine::GameObject* object;
    };
    for (const Case& c :
         {Case{"inactive, never woken", waiting, nullptr}, Case{"woken", woken, &awake}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.prop.PropGameObject(), c.object);
        EXPECT_EQ(c.prop.PropTransform(), c.object ? &c.object->transform : nullptr);
    }
    // Activating the object is enough to wake the prop: the checks follow with no flush or step
    // between.
    asleep.SetActive(true);
    EXPECT_EQ(waiting.PropGameObject(), &asleep);
    EXPECT_EQ(waiting.PropTransform(), &asleep.transform);
}

TEST_F(PropsObjectTest, AnEatenPropFliesShrinksAndGrowsBackInPlaceAfterTheDelay) {
    BuildLobby();
    PropsObject& prop = IsolatedProp(3);
    engine::Transform& t = *prop.PropTransform();
    const glm::vec3 home = t.localPosition();
    const glm::vec3 size = t.localScale();
    const glm::vec3 mouth = home + glm::vec3(2, 3, 0);
    // Taken before the bite because the respawn delay counts from the bite, not from the moment
    // the prop is hidden.
    const float bitten = now();
    prop.Destruct(mouth);
    EXPECT_TRUE(prop.IsDestructed());
    EXPECT_FALSE(prop.PropColllider->enabled());
    StepSeconds(prop.timeToMoveTarget + 0.02);
    EXPECT_NEAR(glm::distance(t.position(), mouth), 0.0f, 1e-3f) << "in the mouth";
    StepSeconds(0.25);
    EXPECT_FALSE(prop.PropGameObject()->activeSelf());

    // Steps only what remains until 0.1 s before the delay ends, whatever the flight and shrink
    // have used up. The next 0.15 s then lands 0.05 s after the end, early enough to catch the
    // prop still small.
    StepSeconds(bitten + delay() - 0.1 - now());
    EXPECT_FALSE(prop.PropGameObject()->activeSelf());
    StepSeconds(0.15);
    EXPECT_TRUE(prop.PropGameObject()->activeSelf());
    EXPECT_TRUE(prop.PropColllider->enabled());
    EXPECT_FALSE(prop.IsDestructed());
    EXPECT_EQ(t.localPosition(), home);
    EXPECT_LT(t.localScale().x, size.x) << "growing back";
    // Half a second after the delay ended, growth must be complete.
    StepSeconds(0.45);
    EXPECT_NEAR(t.localScale().x, size.x, 1e-5f);
}

TEST_F(PropsObjectTest, APropEatenWhileComingBackStartsANewDelay) {
    BuildLobby();
    PropsObject& prop = IsolatedProp(2);
    // The target is the prop's own position, as this test is about the delay and not the flight.
    prop.Destruct(prop.PropTransform()->position());
    // Only 0.1 s after the return, while the prop is still growing, so the second bite interrupts
    // that animation.
    StepSeconds(delay() + 0.1);
    ASSERT_TRUE(prop.PropGameObject()->activeSelf());
    const float second = now();
    prop.Destruct(prop.PropTransform()->position());
    // Ends 0.1 s before the second delay does. Had the second bite been ignored, or the growth
    // gone on to finish the cycle, the prop would be visible here.
    StepSeconds(second + delay() - 0.1 - now());
    EXPECT_FALSE(prop.PropGameObject()->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(prop.PropGameObject()->activeSelf());
}

TEST_F(PropsObjectTest, ConfigPutsThePropBackAtOnceAndStopsItsFlightAndRespawn) {
    BuildLobby();
    PropsObject& prop = IsolatedProp(1);
    engine::Transform& t = *prop.PropTransform();
    const glm::vec3 home = t.localPosition();
    const glm::vec3 size = t.localScale();
    prop.Destruct(home + glm::vec3(0, 5, 0));
    // Short enough that the prop is still on its way when Config is called.
    StepSeconds(0.1);
    prop.Config();
    EXPECT_TRUE(prop.PropGameObject()->activeSelf());
    EXPECT_TRUE(prop.PropColllider->enabled());
    EXPECT_FALSE(prop.IsDestructed());
    EXPECT_EQ(t.localPosition(), home);
    // Past the end of the shake, the shrink and the flight that were under way.
    for (int frame = 0; frame < 60; ++frame) {
        // Checked on each frame, since an animation that was not stopped could disturb the prop
        // briefly and still end in the right place. The asserts stop at the first bad frame.
        Step();
        ASSERT_EQ(t.localPosition(), home) << "frame " << frame;
        ASSERT_EQ(t.localScale(), size) << "frame " << frame;
        ASSERT_TRUE(prop.PropGameObject()->activeSelf()) << "frame " << frame;
    }

    // Second half: Config now comes 1 s after the bite, while the respawn is pending. Stepping the
    // full delay from there passes the old respawn time by 1 s, so a respawn left running would
    // have fired.
    prop.Destruct(home);
    StepSeconds(1);
    prop.Config();
    StepSeconds(delay());
    EXPECT_TRUE(prop.PropGameObject()->activeSelf());
    EXPECT_FALSE(prop.IsDestructed());
}

TEST_F(PropsObjectTest, APropBittenJustBeforeALevelIsPreparedIsInPlaceForTheNextLevel) {
    BuildLobby();
    StartLevel();
    PropsObject& prop = IsolatedProp(1);
    engine::Transform& t = *prop.PropTransform();
    // Read before the kraken is put beside the prop, as the bite starts changing both.
    const glm::vec3 home = t.localPosition();
    const glm::vec3 size = t.localScale();
    PlaceBeside(prop);
    StepSeconds(0.1);
    ASSERT_TRUE(prop.IsDestructed()) << "the kraken bit it";
    // The bite is at most 0.1 s old here, so its animation is still pending when the level is
    // prepared; the second that follows gives leftovers time to show.
    GameManager::PrepareLevelAction.Raise();
    StepSeconds(1);
    EXPECT_TRUE(prop.PropGameObject()->activeSelf());
    EXPECT_TRUE(prop.PropColllider->enabled());
    EXPECT_EQ(t.localPosition(), home);
    EXPECT_EQ(t.localScale(), size);
}

TEST_F(PropsObjectTest, RestoreOnAPropInPlaceOnlyClearsTheEatenFlag) {
    BuildLobby();
    PropsObject& prop = IsolatedProp(1);
    const glm::vec3 size = prop.PropTransform()->localScale();
    // No Destruct came first. The size is compared without a step, so a restore that began growing
    // from zero would be seen at once.
    prop.Restore();
    EXPECT_FALSE(prop.IsDestructed());
    EXPECT_EQ(prop.PropTransform()->localScale(), size);
}

TEST_F(PropsObjectTest, APropWithoutRendererOrAnimatorIsEatenAndSwitchedSafely) {
    BuildLobby();
    engine::GameObject& o = world->scene.CreateObject("Bare");
    auto& c = o.AddComponent<engine::SphereCollider>(0.5f);
    auto& prop = o.AddComponent<PropsObject>();
    // Storage and collider are assigned before the flush, because the flush is what wakes the
    // component.
    prop.gameStorageSO = &world->gameStorage;
    prop.PropColllider = &c;
    world->scene.FlushCreated();
    // The object has no renderer to hide or show and no animator to play, so getting through these
    // calls without a crash is part of the test.
    prop.HideRenderer();
    prop.Destruct(glm::vec3(0, 1, 0));
    StepSeconds(1);
    EXPECT_FALSE(o.activeSelf());
    prop.ShowRenderer();
    prop.Config();
    EXPECT_TRUE(o.activeSelf());
}

}  // namespace
}  // namespace game
