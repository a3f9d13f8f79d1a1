#pragma once

#include "engine/services/AnalyticsSink.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"
#include "game/scene/GameWorld.h"

namespace bench {

// The services a benchmark's world runs on, all in memory: nothing reaches a disk or a device.
struct MemoryServices {
    engine::MemoryKeyValueStore store;
    engine::MemoryAnalyticsSink analytics;
    engine::Vibrator vibrator;
    engine::RecordingUrlOpener urlOpener;
    game::GameServices services{&store, &analytics, &vibrator, &urlOpener, nullptr};
};

// Through the loading splash, which loads the profile and opens the lobby.
inline void ThroughTheSplash(game::GameWorld& world) {
    for (int i = 0; i < 180; ++i)
        world.scene.Step(1.0 / 60);
}

}  // namespace bench
