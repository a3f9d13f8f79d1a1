#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Signal.h"
#include "game/core/DebugLog.h"
#include "game/core/Enums.h"
#include "game/core/KrakenSignals.h"
#include "game/leaderboard/LevelSort.h"

namespace game {

class GameWorld;
class IKraken;
class KrakenData;

// What one level held for the player, tallied for the balance report: how it ended, when the
// player surfaced, what it ate and took, where it stood, and how every bot grew. It listens to
// the bus and to the kraken signals; the game's debug lines pass through it to the next listener
// (the trace).
class LevelStats : public DebugLogSink {
public:
    LevelStats(GameWorld& world, DebugLogSink* next);
    ~LevelStats() override;
    LevelStats(const LevelStats&) = delete;
    LevelStats& operator=(const LevelStats&) = delete;

    void Log(std::string_view message, const nlohmann::json& details) override;

    // The tally of the level that finished last, as the level's line carries it.
    const nlohmann::ordered_json& finished() const { return finished_; }

private:
    struct Bot {
        KrakenData* data;
        int startLevel;
        double born;
        std::optional<double> died;
        int topLevel;
    };
    void OnStart();
    void OnFinish(LevelResult result);
    void OnStage(LevelStage stage, std::function<void()>);
    void OnKraken(IKraken* kraken, KrakenData* data);
    void OnProgress(int level, float progress, std::function<void()>);
    void OnAte(const KrakenAte& meal);
    void OnLevel(KrakenData* kraken, int level);
    void OnPushed(KrakenData* kraken, float damage);
    void OnBooster(KrakenData* kraken, BoosterType type);
    void OnDied(KrakenData* kraken, KrakenData* eater);
    bool IsPlayer(const KrakenData* kraken) const;
    // The rival of this life of the record: a pooled bot comes back under a new name.
    Bot* Rival(const KrakenData* kraken);
    double Now() const;
    // Whether a bot stands above the player in the standings' order now; `higher` whether one
    // is also at a higher level (not only ahead by the order of a tie).
    bool BotLeads(bool& higher);
    // Called at every change of the ranking: notes a bot's lead that held after the opening.
    void WatchLead();

    GameWorld& world_;
    DebugLogSink* next_;
    bool playing_ = false;
    double start_ = 0;
    std::optional<double> surfaced_;
    int props_ = 0;
    int bots_ = 0;
    int bosses_ = 0;
    int boosters_ = 0;
    int pushes_ = 0;
    std::string death_;
    std::optional<std::string> eatenBy_;
    int mission_ = 0;
    bool botLeading_ = false;
    bool botHigher_ = false;
    bool botLedAfterOpening_ = false;
    bool botHigherAfterOpening_ = false;
    std::vector<glm::ivec2> firstProps_;
    // When the player first reached each level, from the HUD's bar.
    std::vector<double> levelAt_;
    std::vector<Bot> rivals_;
    nlohmann::ordered_json finished_;
    LevelSort levelSort_;
    std::vector<KrakenData*> standings_;
    engine::Signal<const KrakenAte&>::Id ate_ = 0;
    engine::Signal<KrakenData*, int>::Id level_ = 0;
    engine::Signal<KrakenData*, float>::Id pushed_ = 0;
    engine::Signal<KrakenData*, BoosterType>::Id booster_ = 0;
    engine::Signal<KrakenData*, KrakenData*>::Id died_ = 0;
};

}  // namespace game
