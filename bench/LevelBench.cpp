#include <benchmark/benchmark.h>

#include <memory>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"
#include "game/automation/Pilot.h"
#include "game/content/Content.h"
#include "game/core/GameManager.h"
#include "game/scene/GameWorld.h"

namespace {

// One 60 Hz frame of a started level on the real content, the pilot steering: props, contacts,
// the kraken's steering and growth tweens.
void BM_LevelFrameWithPilot(benchmark::State& state) {
    game::ResetGameStatics();
    const game::Content content = game::LoadContent(game::DefaultContentDirectory());
    engine::MemoryKeyValueStore store;
    engine::MemoryAnalyticsSink analytics;
    engine::Vibrator vibrator;
    engine::RecordingUrlOpener urlOpener;
    game::GameServices services{&store, &analytics, &vibrator, &urlOpener, nullptr};
    auto world = std::make_unique<game::GameWorld>(content, services, 3);
    // Through the loading splash, which loads the profile and opens the lobby.
    for (int i = 0; i < 180; ++i)
        world->scene.Step(1.0 / 60);
    game::AddPilot(*world);
    game::GameManager::LevelStartAction.Raise();
    for (int i = 0; i < 120; ++i)
        world->scene.Step(1.0 / 60);
    for (auto _ : state) {
        world->scene.Step(1.0 / 60);
        // Keep playing the same minute: a finished level would stop the contacts.
        if (!world->dependencyContainer.InGame) {
            game::GameManager::PrepareLevelAction.Raise();
            game::GameManager::LevelStartAction.Raise();
        }
    }
    world.reset();
    game::ResetGameStatics();
}
BENCHMARK(BM_LevelFrameWithPilot)->Unit(benchmark::kMicrosecond);

}  // namespace
