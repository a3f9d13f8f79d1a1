#pragma once

#include <iosfwd>

#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

namespace game {

class GameWorld;
class LevelStats;

// Notes each level's end; a level counts once however often its finish is raised. Its line is
// printed once the result screen has credited the level's coins to the profile (the coin flight
// has landed), or at the latest when the next level starts or the run ends. The headless run and
// the web page print the same lines.
class LevelReport {
public:
    LevelReport(GameWorld& world, const LevelStats& stats, std::ostream& out);
    ~LevelReport();
    LevelReport(const LevelReport&) = delete;
    LevelReport& operator=(const LevelReport&) = delete;

    void OnStart();
    void OnFinish(LevelResult result);
    // After each frame, once every handler of the finish has had its say.
    void Flush();
    // The line of a level whose coins are still on their way.
    void Print();

    int finished() const { return static_cast<int>(lines_.size()); }
    bool playing() const { return playing_; }
    double startTime() const { return startTime_; }
    // Every line printed so far.
    const nlohmann::json& lines() const { return lines_; }

private:
    GameWorld& world_;
    const LevelStats& stats_;
    std::ostream& out_;
    bool playing_ = false;
    bool pending_ = false;
    int number_ = 0;
    double startTime_ = 0;
    double seconds_ = 0;
    int coins_ = -1;
    LevelResult result_ = LevelResult::Lose;
    nlohmann::json lines_ = nlohmann::json::array();
};

}  // namespace game
