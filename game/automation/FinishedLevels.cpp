/*
 * Turns level start and finish events into a tally that holds back the newest level while coins
 * are pending.
 */
#include "game/automation/FinishedLevels.h"

#include "game/core/GameManager.h"
#include "game/scene/GameWorld.h"

namespace game {

FinishedLevels::FinishedLevels(GameWorld& world) : world_(world) {
    GameManager::LevelStartAction.Add(this, &FinishedLevels::OnStart);
    GameManager::LevelFinishAction.Add(this, &FinishedLevels::OnFinish);
}

FinishedLevels::~FinishedLevels() {
    GameManager::LevelStartAction.Remove(this, &FinishedLevels::OnStart);
    GameManager::LevelFinishAction.Remove(this, &FinishedLevels::OnFinish);
}

void FinishedLevels::OnStart() {
    playing_ = true;
    lastPending_ = false;
}

void FinishedLevels::OnFinish(LevelResult) {
    // Only the first finish after a start counts.
    if (!playing_) return;
    playing_ = false;
    lastPending_ = true;
    ++finished_;
}

int FinishedLevels::Settled() const {
    // With three levels finished and coins pending this gives 2, then 3 once none are pending or
    // the next level starts.
    if (lastPending_ && world_.playerStorage.pendingCoins > 0) return finished_ - 1;
    return finished_;
}

}  // namespace game
