#pragma once

#include "game/core/Enums.h"

namespace game {

class GameWorld;

// Counts the levels finished as a headless run's level lines do: a level counts once however
// often its finish is raised, and only once the result screen has credited its coins to the
// profile, so a run that stops after N levels keeps what they earned.
class FinishedLevels {
public:
    explicit FinishedLevels(GameWorld& world);
    ~FinishedLevels();
    FinishedLevels(const FinishedLevels&) = delete;
    FinishedLevels& operator=(const FinishedLevels&) = delete;

    // Finished levels whose coins have landed.
    int Settled() const;

private:
    void OnStart();
    void OnFinish(LevelResult result);

    GameWorld& world_;
    bool playing_ = false;
    // The last finished level's coins may still be on their way.
    bool lastPending_ = false;
    int finished_ = 0;
};

}  // namespace game
