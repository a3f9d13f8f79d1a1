// What a settled save costs the frame that makes it: written there and then (SQLite commits with
// synchronous FULL, so the frame waits for the disk), or handed to the write-behind thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/SqliteKeyValueStore.h"
#include "engine/services/WriteBehindStore.h"

namespace {

// The size of a real profile record, with a few skins.
const std::string kRecord =
    R"({"playerCoins":4165,"playerCurrentMission":6,"playerWorld":0,"currencySkin":1,)"
    R"("avialableSkins":[{"skinType":4,"isNew":false},{"skinType":0,"isNew":false},)"
    R"({"skinType":1,"isNew":false}],"progressSkin":{"skin":0,"skinProgress":0},)"
    R"("isMusicOn":true,"isSoundOn":true,"isVibrationcOn":true,"isRateUs":false,)"
    R"("dateLastRateTry":{"value":133801632642333333},"timeLastSession":{"value":0},)"
    R"("isBuyADSOffer":false})";

void BM_SettledSaveOnTheFrame(benchmark::State& state) {
    const auto mode = state.range(0) ? engine::WriteBehindStore::Mode::Background
                                     : engine::WriteBehindStore::Mode::Synchronous;
    // Beside the build, on the disk a player's data directory would be on.
    std::string pattern = (std::filesystem::current_path() / "abyss-bench-save-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        engine::WriteBehindStore store(engine::SqliteKeyValueStore::Open(dir / "profile.db"), mode);
        int n = 0;
        for (auto _ : state) {
            // One save per frame, the most the game makes: the frame pays only this call.
            store.SetSoon("_playerSave_template", kRecord + std::to_string(++n));
        }
        // After the timed loop: what is still waiting is written, unmeasured.
        store.Flush();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettledSaveOnTheFrame)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
