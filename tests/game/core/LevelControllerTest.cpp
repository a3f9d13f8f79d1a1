/*
 * Drives LevelController through its static events and direct calls, then reads back the scene,
 * the player and the props. Most tests start from the lobby that LevelFixture builds, while the
 * prop validation cases build a bare scene so that waking can fail. For the surfacing sequence, a
 * log subscribes to the same events as the game's own listeners and stamps each raise with scene
 * time. The log must have its scene before it subscribes, and must unsubscribe before the fixture
 * is torn down.
 */
#include "game/core/LevelController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/camera/CineCameraController.h"
#include "game/core/DependencyContainer.h"
#include "game/opponents/BossesController.h"
#include "game/ui/UIController.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

// The surfacing sequence as the panels, cameras and bosses see it, with the time of each raise.
struct SequenceLog {
    // Note() dereferences this, so a test sets it before calling Subscribe().
    engine::Scene* scene = nullptr;
    // Entry i here and entry i in times describe the same raise; only Note() appends, and it
    // appends to both.
    std::vector<std::string> names;
    std::vector<float> times;
    // Holds the last position raised, which the test compares separately because the text entry
    // carries only the camera type.
    glm::vec3 cameraAt{0.0f};
    glm::vec3 swimTo{0.0f};
    void Note(std::string s) {
        names.push_back(std::move(s));
        times.push_back(scene->time.time);
    }
    void Title(bool on) { Note(std::string("title:") + (on ? "on" : "off")); }
    void Panel(UIPanelType t) { Note("panel:" + std::string(ToString(t))); }
    void Bosses(LevelStage s) { Note("hideBosses:" + std::string(ToString(s))); }
    void CameraPosition(CameraType t, glm::vec3 p) {
        cameraAt = p;
        Note("cameraAt:" + std::string(ToString(t)));
    }
    // The callback is ignored, so the log observes without completing a step itself. The blend is
    // cut to three characters: 0.5 prints as "0.500000" and is kept as "0.5". This truncates and
    // does not round.
    void Camera(CameraType t, float blend, std::function<void()>) {
        Note("camera:" + std::string(ToString(t)) + ":" + std::to_string(blend).substr(0, 3));
    }
    void Swim(glm::vec3 p, float duration, std::function<void()>) {
        swimTo = p;
        Note("swim:" + std::to_string(duration).substr(0, 3));
    }
    void Darken(bool dark, float duration, std::function<void()>) {
        Note(std::string(dark ? "darken:" : "lighten:") + std::to_string(duration).substr(0, 3));
    }

    // Each Add here has its matching Remove in Unsubscribe(); an event added to one must be added
    // to the other.
    void Subscribe() {
        BackgroundController::EnableTitleAction.Add(this, &SequenceLog::Title);
        UIController::ShowUIPanelAloneAction.Add(this, &SequenceLog::Panel);
        BossesController::HideBossesAction.Add(this, &SequenceLog::Bosses);
        CineCameraController::ChangeCameraPositionAction.Add(this, &SequenceLog::CameraPosition);
        CineCameraController::ChangeCameraAction.Add(this, &SequenceLog::Camera);
        PlayerController::ChangePlayerPositionAction.Add(this, &SequenceLog::Swim);
        BackgroundController::DarkenAction.Add(this, &SequenceLog::Darken);
    }
    void Unsubscribe() {
        BackgroundController::EnableTitleAction.Remove(this, &SequenceLog::Title);
        UIController::ShowUIPanelAloneAction.Remove(this, &SequenceLog::Panel);
        BossesController::HideBossesAction.Remove(this, &SequenceLog::Bosses);
        CineCameraController::ChangeCameraPositionAction.Remove(this, &SequenceLog::CameraPosition);
        CineCameraController::ChangeCameraAction.Remove(this, &SequenceLog::Camera);
        PlayerController::ChangePlayerPositionAction.Remove(this, &SequenceLog::Swim);
        BackgroundController::DarkenAction.Remove(this, &SequenceLog::Darken);
    }
};

class LevelControllerTest : public LevelFixture {
protected:
    // The events are static but each test has its own log, so a listener left behind would point
    // at a destroyed object. This also runs for tests that never subscribed, so it relies on
    // Remove accepting an absent listener.
    void TearDown() override {
        log.Unsubscribe();
        LevelFixture::TearDown();
    }
    SequenceLog log;
};

TEST_F(LevelControllerTest, TheFogFollowsThePlayerOnlyInTheDeepLayer) {
    BuildLobby();
    LevelController::UpdateLevelFogAction.Raise(0.016f);
    EXPECT_FLOAT_EQ(world->scene.renderSettings.fogDensity, 0.016f);
    EXPECT_TRUE(world->scene.renderSettings.fog);
    // The stage is set directly, without the switching event, so the second raise alone must bring
    // the density to 0 although it again passes 0.016.
    level().currencyLevelStage = LevelStage::Up;
    LevelController::UpdateLevelFogAction.Raise(0.016f);
    EXPECT_FLOAT_EQ(world->scene.renderSettings.fogDensity, 0.0f);
}

TEST_F(LevelControllerTest, BotSpawnPointsGoOutInOrderOnceEachUntilReset) {
    BuildLobby();
    LevelController& l = level();
    std::vector<engine::Transform*> points = l.enemiesSpawnPoints;
    points.push_back(points.front());  // listed twice, offered once
    l.enemiesSpawnPoints = points;
    l.ResetSpawnPoints();
    // The bound skips the repeated last entry: points A, B, C become A, B, C, A, and the loop
    // expects A, B, C before the next call returns null.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_EQ(l.GetFreeSpawnPoint(), points[i]);
    EXPECT_EQ(l.GetFreeSpawnPoint(), nullptr);
    l.ResetSpawnPoints();
    EXPECT_EQ(l.GetFreeSpawnPoint(), points[0]);
}

TEST_F(LevelControllerTest, PropsAreFoundByColliderAndStrangersAreNotRemembered) {
    BuildLobby();
    PropsObject* prop = level().PropsObjects()[5];
    EXPECT_EQ(level().GetPropsObject(*prop->PropColllider), prop);
    engine::GameObject& o = world->scene.CreateObject("Loose");
    auto& c = o.AddComponent<engine::SphereCollider>(1.0f);
    world->scene.FlushCreated();
    EXPECT_EQ(level().GetPropsObject(c), nullptr);
    // The lookup above already missed for this collider. A remembered miss would still give null
    // now that its object has a PropsObject.
    auto& late = o.AddComponent<PropsObject>();
    EXPECT_EQ(level().GetPropsObject(c), &late);
}

// The level checks its props as it wakes, in list order: the first prop without a collider or
// listing the collider of one before it is the one reported. Every listed prop is then found
// by its collider.
TEST(LevelControllerPropsTest, TheFirstBadPropInListOrderIsReportedAndTheRestAreFound) {
    struct Case {
        const char* what;
        // For each listed prop, the prop whose collider it lists (-1: no prop, none).
        std::vector<int> colliderOf;
        std::string error;  // empty: wakes
    };
    // In the third row p2 repeats the collider of p1 before p3 repeats that of p0, so p2 is named.
    // The message names the later prop of the pair, and a missing collider wins only when it comes
    // first in the list.
    const Case cases[] = {
        {"distinct", {0, 1, 2, 3}, ""},
        {"one repeat", {0, 1, 0}, "level: two props list the same collider (p2)"},
        {"the earlier of two repeats",
         {0, 1, 1, 0},
         "level: two props list the same collider (p2)"},
        {"a repeat after a missing one",
         {0, -1, 0},
         "level: a prop has no collider (PropColllider)"},
        {"a missing one after a repeat",
         {0, 0, -1},
         "level: two props list the same collider (p1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene scene;
        auto& level = scene.CreateObject("Level").AddComponent<LevelController>();
        std::vector<PropsObject*> made;
        std::vector<engine::Collider*> colliders;
        // Every slot gets an object and a collider, even one marked -1, so the indices in
        // colliderOf match those of both vectors.
        for (size_t i = 0; i < c.colliderOf.size(); ++i) {
            engine::GameObject& o = scene.CreateObject("p" + std::to_string(i));
            colliders.push_back(&o.AddComponent<engine::SphereCollider>(0.5f));
            made.push_back(&o.AddComponent<PropsObject>());
        }
        for (size_t i = 0; i < c.colliderOf.size(); ++i) {
            const int of = c.colliderOf[i];
            if (of < 0) {
                level.propsObjects.push_back(nullptr);
                continue;
            }
            made[i]->PropColllider = colliders[static_cast<size_t>(of)];
            level.propsObjects.push_back(made[i]);
        }
        std::string error;
        try {
            // Flushing wakes the level, so its list has to be complete by now. A rejected list
            // surfaces as a logic_error, and an empty string means nothing was thrown.
            scene.FlushCreated();
        } catch (const std::logic_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        if (!c.error.empty()) continue;
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(level.GetPropsObject(*colliders[i]), made[i]) << "p" << i;
    }
}

TEST_F(LevelControllerTest, SwitchingDownPlacesThePlayerAtOnceAndShowsTheDeepProps) {
    BuildLobby();
    const glm::vec3 spawn = level().SpawnPoints()[0].point->position();
    // The second pass raises Down while the level is already Down; the player must still be put
    // back at the spawn point.
    for (int i = 0; i < 2; ++i) {
        player().transform().SetPosition({10, 3, 10});
        LevelController::ChangeLevelTypeAction.Raise(LevelStage::Down, nullptr);
        EXPECT_EQ(player().transform().position(), spawn);
    }
    EXPECT_FALSE(level().upWorldContainer->gameObject().activeSelf());
    EXPECT_TRUE(level().waterLightContainer->gameObject().activeSelf());
    EXPECT_TRUE(player().waterParticleContainer->gameObject().activeSelf());
    for (PropsObject* p : level().PropsObjects()) {
        ASSERT_EQ(p->MeshRenderer()->enabled(), p->LevelStage == LevelStage::Down);
    }
}

TEST_F(LevelControllerTest, SurfacingRunsItsFourStepsInOrderAndOnTime) {
    BuildLobby();
    StartLevel();
    // Subscribing after StartLevel() keeps the raises made while starting out of the log.
    log.scene = &world->scene;
    log.Subscribe();
    // Position and direction are taken before the bite, because the swim then moves the player and
    // the camera point is worked out from where it began.
    const glm::vec3 p = player().transform().position();
    const glm::vec3 f = player().transform().forward();
    const float t0 = now();
    BiteToSurfacingLevel();
    EXPECT_FALSE(player().IsMove());
    EXPECT_TRUE(level().upWorldContainer->gameObject().activeSelf());
    EXPECT_TRUE(level().downWaterContainer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(world->scene.renderSettings.fogDensity, 0.02f);
    // The camera goes 25 units ahead and 15 up: a player at the origin facing +z gives (0, 15,
    // 25).
    EXPECT_EQ(log.cameraAt, p + f * 25.0f + glm::vec3(0, 15, 0));
    EXPECT_EQ(log.swimTo.y, level().SpawnPoints()[1].point->position().y);

    // 2.45 s falls just short of the 2.5 s swim, and the next 0.1 s passes its end, so the two
    // checks bracket the arrival.
    StepSeconds(2.45);
    EXPECT_FALSE(player().IsMove()) << "still swimming";
    StepSeconds(0.1);
    EXPECT_TRUE(player().IsMove()) << "movement comes back on arrival";
    EXPECT_FALSE(world->scene.renderSettings.fog);
    EXPECT_FALSE(level().waterLightContainer->gameObject().activeSelf());
    EXPECT_FALSE(player().waterParticleContainer->gameObject().activeSelf());
    // This brings the total to 3.95 s, beyond the last expected entry at 3.7 s.
    StepSeconds(1.4);

    const std::vector<std::string> expected = {
        "title:on",           "panel:None",  "hideBosses:Down", "cameraAt:LevelUp",
        "camera:LevelUp:0.0", "swim:2.5",    "darken:0.1",      "camera:Game:0.5",
        "darken:1.0",         "lighten:0.1", "panel:Game"};
    // ASSERT stops the test on a mismatch, since the loop below indexes log.times by the expected
    // entries.
    ASSERT_EQ(log.names, expected);
    // From arrival on, each fade starts when the one before it ends: 2.5 + 0.1 = 2.6, + 1.0 = 3.6,
    // + 0.1 = 3.7. The camera change shares the time of the first darkening.
    const float at[] = {0, 0, 0, 0, 0, 0, 2.5f, 2.5f, 2.6f, 3.6f, 3.7f};
    for (size_t i = 0; i < expected.size(); ++i) {
        // The tolerance is 0.025 s, one and a half frames at 60 per second. It absorbs frame
        // stepping but still separates 2.5 from 2.6.
        EXPECT_NEAR(log.times[i] - t0, at[i], 1.5f / 60) << expected[i];
    }
    EXPECT_FALSE(level().downWaterContainer->gameObject().activeSelf());
    EXPECT_NEAR(player().transform().position().y, log.swimTo.y, 1e-3f);
    for (PropsObject* prop : level().PropsObjects()) {
        // Only the renderer follows the stage; the collider must stay enabled on props of both
        // layers.
        ASSERT_EQ(prop->MeshRenderer()->enabled(), prop->LevelStage == LevelStage::Up);
        ASSERT_TRUE(prop->PropColllider->enabled()) << "hidden props stay touchable";
    }
}

TEST_F(LevelControllerTest, AFinishDuringSurfacingKeepsTheHudAway) {
    BuildLobby();
    StartLevel();
    log.scene = &world->scene;
    BiteToSurfacingLevel();
    // One second lands in the middle of the 2.5 s swim, so the finish arrives while later steps
    // are still pending.
    StepSeconds(1);
    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    // Subscribing only now limits the log to what follows the finish.
    log.Subscribe();
    // Four seconds in total pass the 3.7 s at which the panel would normally appear. The last
    // entry must be the lightening, so the fades still run to their end and only the panel is held
    // back.
    StepSeconds(3);
    EXPECT_EQ(std::count(log.names.begin(), log.names.end(), "panel:Game"), 0);
    EXPECT_EQ(log.names.back(), "lighten:0.1");
}

}  // namespace
}  // namespace game
