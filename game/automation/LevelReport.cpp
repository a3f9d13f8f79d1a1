#include "game/automation/LevelReport.h"

#include <cmath>
#include <ostream>
#include <string>

#include "game/automation/LevelStats.h"
#include "game/core/GameManager.h"
#include "game/scene/GameWorld.h"

namespace game {

LevelReport::LevelReport(GameWorld& world, const LevelStats& stats, std::ostream& out)
    : world_(world), stats_(stats), out_(out) {
    GameManager::LevelStartAction.Add(this, &LevelReport::OnStart);
    GameManager::LevelFinishAction.Add(this, &LevelReport::OnFinish);
}

LevelReport::~LevelReport() {
    GameManager::LevelStartAction.Remove(this, &LevelReport::OnStart);
    GameManager::LevelFinishAction.Remove(this, &LevelReport::OnFinish);
}

void LevelReport::OnStart() {
    Print();
    playing_ = true;
    number_ = world_.playerStorage.ConcretePlayer().PlayerCurrentMission;
    startTime_ = world_.scene.time.timeAsDouble();
}

void LevelReport::OnFinish(LevelResult result) {
    if (!playing_) return;
    playing_ = false;
    pending_ = true;
    coins_ = -1;
    result_ = result;
    // To the microsecond: the last bits of rounding in the clock say nothing.
    seconds_ = std::round((world_.scene.time.timeAsDouble() - startTime_) * 1e6) / 1e6;
}

void LevelReport::Flush() {
    if (!pending_) return;
    // The level's coins with any win bonus, before the next start clears them.
    if (coins_ < 0) coins_ = world_.dependencyContainer.RewardedCoins;
    if (world_.playerStorage.pendingCoins > 0) return;
    Print();
}

void LevelReport::Print() {
    if (!pending_) return;
    pending_ = false;
    nlohmann::ordered_json line;
    line["level"] = number_;
    line["result"] = std::string(ToString(result_));
    line["seconds"] = seconds_;
    line["coins"] = coins_ < 0 ? world_.dependencyContainer.RewardedCoins : coins_;
    // As a save stores it: coins still on their way to the counter included.
    line["profileCoins"] =
        world_.playerStorage.ConcretePlayer().CoinsToSave() + world_.playerStorage.pendingCoins;
    for (const auto& [key, value] : stats_.finished().items())
        line[key] = value;
    const std::string text = line.dump();
    out_ << text << std::endl;
    lines_.push_back(nlohmann::json::parse(text));
}

}  // namespace game
