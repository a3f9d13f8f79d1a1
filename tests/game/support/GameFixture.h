/*
 * Runs tests against a whole GameWorld whose services are members of the fixture, so a test can
 * read back what was stored or sent. SetUp loads the content, Build creates the world and the Step
 * calls advance its scene. Build has to come before any Step, as world is null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/core/EventRegistry.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"
#include "game/content/Content.h"
#include "game/profile/DifficultySetting.h"
#include "game/scene/GameWorld.h"

namespace game::testing {

// The real game scene on the real content, with services that keep everything in memory.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        content = LoadContent(DefaultContentDirectory());
    }

    void TearDown() override {
        world.reset();
        // Checked after world.reset(), since handlers of a living scene would still count.
        EXPECT_TRUE(engine::EventRegistry::NonEmpty().empty())
            << "a torn-down scene leaves every event without handlers";
        ResetGameStatics();
    }

    GameWorld& Build(uint64_t seed = 1) {
        services = GameServices{&store, &analytics, &vibrator, &urlOpener, &warnings};
        // The game as first tuned, unless a test chose otherwise.
        if (!store.Has(DifficultySetting::kKey)) store.Set(DifficultySetting::kKey, "classic");
        // The old world dies only in this assignment, after the new one is built, so a test
        // wanting a fresh second world resets the first beforehand.
        world = std::make_unique<GameWorld>(content, services, seed);
        return *world;
    }

    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i)
            world->scene.Step(dt);
    }
    void StepSeconds(double seconds, double dt = 1.0 / 60.0) {
        // The 1e-6 slack keeps rounding in the summed time from costing an extra frame.
        const double end = world->scene.time.time + seconds;
        while (world->scene.time.time < end - 1e-6)
            world->scene.Step(dt);
    }

    Content content;
    engine::MemoryKeyValueStore store;
    engine::MemoryAnalyticsSink analytics;
    engine::Vibrator vibrator;
    engine::RecordingUrlOpener urlOpener;
    std::ostringstream warnings;
    GameServices services;
    // Declared after the services it points to, so it is destroyed before them.
    std::unique_ptr<GameWorld> world;
};

}  // namespace game::testing
