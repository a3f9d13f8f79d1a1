/*
 * Tallies one level at a time from the game's actions and kraken signals and turns the tally into
 * one JSON object when the level ends. The start handler clears the counters and sets `playing_`;
 * the other handlers ignore events while it is false, so what happens between levels leaves no
 * mark. Times are taken from the scene clock and counted from `start_`. The finish handler closes
 * the level and builds `finished_`, which stays readable until the next finish.
 */
#include "game/automation/LevelStats.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameManager.h"
#include "game/core/KrakenData.h"
#include "game/core/LevelController.h"
#include "game/leaderboard/KrakensController.h"
#include "game/player/PlayerController.h"
#include "game/scene/GameWorld.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/TopListLevelEnd.h"

namespace game {

namespace {

// Enough of a level's opening to tell two levels apart.
constexpr size_t kOpeningProps = 10;
// A bot's lead counts from here: in the first seconds every kraken is still about level 0.
constexpr double kOpeningSeconds = 10;

// Seconds to the millisecond, so 12.34567 becomes 12.346.
double Rounded(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

}  // namespace

// The lambdas capture `this`, so the object must stay where it was built. Their ids are kept
// because the signals disconnect by id, while the actions are removed by object and method.
LevelStats::LevelStats(GameWorld& world, DebugLogSink* next) : world_(world), next_(next) {
    GameManager::LevelStartAction.Add(this, &LevelStats::OnStart);
    GameManager::LevelFinishAction.Add(this, &LevelStats::OnFinish);
    LevelController::ChangeLevelTypeAction.Add(this, &LevelStats::OnStage);
    KrakensController::AddKrakenAction.Add(this, &LevelStats::OnKraken);
    GamePanelController::UpdateProgressContainerAction.Add(this, &LevelStats::OnProgress);
    ate_ = KrakenSignals::Ate.Connect([this](const KrakenAte& meal) { OnAte(meal); });
    level_ = KrakenSignals::LevelChanged.Connect([this](KrakenData* k, int l) { OnLevel(k, l); });
    pushed_ = KrakenSignals::Pushed.Connect([this](KrakenData* k, float d) { OnPushed(k, d); });
    booster_ = KrakenSignals::TookBooster.Connect(
        [this](KrakenData* k, BoosterType t) { OnBooster(k, t); });
    died_ = KrakenSignals::Died.Connect([this](KrakenData* k, KrakenData* by) { OnDied(k, by); });
}

// Undoes each subscription of the constructor; one added there needs its counterpart here, or a
// later event would call into a destroyed object.
LevelStats::~LevelStats() {
    KrakenSignals::Ate.Disconnect(ate_);
    KrakenSignals::LevelChanged.Disconnect(level_);
    KrakenSignals::Pushed.Disconnect(pushed_);
    KrakenSignals::TookBooster.Disconnect(booster_);
    KrakenSignals::Died.Disconnect(died_);
    GameManager::LevelStartAction.Remove(this, &LevelStats::OnStart);
    GameManager::LevelFinishAction.Remove(this, &LevelStats::OnFinish);
    LevelController::ChangeLevelTypeAction.Remove(this, &LevelStats::OnStage);
    KrakensController::AddKrakenAction.Remove(this, &LevelStats::OnKraken);
    GamePanelController::UpdateProgressContainerAction.Remove(this, &LevelStats::OnProgress);
}

double LevelStats::Now() const {
    return world_.scene.time.timeAsDouble();
}

// Leaves `finished_` alone, since the previous level's line may be printed as late as this same
// start.
void LevelStats::OnStart() {
    playing_ = true;
    start_ = Now();
    surfaced_.reset();
    props_ = bots_ = bosses_ = boosters_ = pushes_ = 0;
    death_.clear();
    eatenBy_.reset();
    mission_ = world_.playerStorage.ConcretePlayer().PlayerCurrentMission;
    botLeading_ = botHigher_ = botLedAfterOpening_ = botHigherAfterOpening_ = false;
    firstProps_.clear();
    rivals_.clear();
    // The index is the level: level 0 is reached at 0 seconds.
    levelAt_.assign(1, 0.0);
}

void LevelStats::OnProgress(int level, float, std::function<void()>) {
    if (!playing_) return;
    // Fills every level up to the new one with the present time and never rewrites an entry. From
    // [0], a jump to level 3 at 5.2 s gives [0, 5.2, 5.2, 5.2]; a later call with level 2 changes
    // nothing.
    while (static_cast<int>(levelAt_.size()) <= level)
        levelAt_.push_back(Rounded(Now() - start_));
}

void LevelStats::OnStage(LevelStage stage, std::function<void()>) {
    // Only the first rise counts; a later change to the upper stage keeps the earlier time.
    if (playing_ && stage == LevelStage::Up && !surfaced_) surfaced_ = Now() - start_;
}

void LevelStats::OnKraken(IKraken*, KrakenData* data) {
    if (!playing_ || !data || data->UnitType != UnitType::Enemy) return;
    // A new entry each time, even for a record seen before, so an earlier life on the same record
    // keeps its own times and levels.
    rivals_.push_back({data, data->Level, Now() - start_, std::nullopt, data->Level});
    WatchLead();
}

bool LevelStats::BotLeads(bool& higher) {
    higher = false;
    const PlayerController* player = world_.dependencyContainer.PlayerController;
    const KrakensController* registry = world_.dependencyContainer.KrakensController;
    if (!player || !registry) return false;
    const KrakenData* me = &player->KrakenData();
    // Sorting only when some bot could be ahead: most changes leave the player clearly first.
    const auto& krakens = registry->KrakenDatas();
    // Equal levels count as possibly ahead, because the standings may still put the bot first in a
    // tie.
    if (std::none_of(krakens.begin(), krakens.end(),
                     [me](const KrakenData* k) { return k != me && k->Level >= me->Level; }))
        return false;
    TopListLevelEnd::OrderStandings(krakens, levelSort_, standings_);
    if (standings_.empty() || standings_.front() == me) return false;
    // With the player at level 5, a bot at 5 listed first leads without being higher; a bot at 6
    // listed first is both.
    higher = standings_.front()->Level > me->Level;
    return true;
}

// Must run after each change of the ranking, because `botLeading_` and `botHigher_` describe the
// time since the last call. Say a bot takes the lead at 4 s and the next change, at 12 s, puts the
// player first: the first note still records the lead, which lasted past 10 s. The second note
// catches a lead that begins with this change.
void LevelStats::WatchLead() {
    const bool afterOpening = Now() - start_ > kOpeningSeconds;
    const auto note = [&] {
        if (!afterOpening) return;
        botLedAfterOpening_ = botLedAfterOpening_ || botLeading_;
        botHigherAfterOpening_ = botHigherAfterOpening_ || botHigher_;
    };
    note();  // the standing before this change lasted until now
    botLeading_ = BotLeads(botHigher_);
    note();
}

void LevelStats::Log(std::string_view message, const nlohmann::json& details) {
    if (next_) next_->Log(message, details);
}

// Compares addresses, not names or levels. False for null and while there is no player.
bool LevelStats::IsPlayer(const KrakenData* kraken) const {
    const PlayerController* player = world_.dependencyContainer.PlayerController;
    return kraken && player && kraken == &player->KrakenData();
}

// Skips entries already marked dead, so a reused record finds its present life. Null for the
// player and for krakens not entered. The pointer goes stale once `rivals_` grows or is cleared,
// so use it at once.
LevelStats::Bot* LevelStats::Rival(const KrakenData* kraken) {
    for (Bot& b : rivals_)
        if (b.data == kraken && !b.died) return &b;
    return nullptr;
}

void LevelStats::OnAte(const KrakenAte& meal) {
    if (!playing_ || !IsPlayer(meal.eater)) return;
    switch (meal.kind) {
        case MealKind::Prop:
            ++props_;
            // Positions are rounded to whole units on x and z, so (3.4, -7.6) is kept as (3, -8)
            // and tiny differences in the floats don't show.
            if (firstProps_.size() < kOpeningProps)
                firstProps_.push_back(glm::ivec2(static_cast<int>(std::lround(meal.at.x)),
                                                 static_cast<int>(std::lround(meal.at.z))));
            break;
        case MealKind::Kraken:
            ++bots_;
            break;
        case MealKind::Boss:
            ++bosses_;
            break;
    }
}

void LevelStats::OnLevel(KrakenData* kraken, int level) {
    if (!playing_) return;
    // Keeps the peak, so a bot that is pushed down a level still reports the highest one. The
    // player has no entry here, yet its level change alters the ranking too.
    if (Bot* b = Rival(kraken)) b->topLevel = std::max(b->topLevel, level);
    WatchLead();
}

void LevelStats::OnPushed(KrakenData* kraken, float) {
    if (playing_ && IsPlayer(kraken)) ++pushes_;
}

void LevelStats::OnBooster(KrakenData* kraken, BoosterType) {
    if (playing_ && IsPlayer(kraken)) ++boosters_;
}

void LevelStats::OnDied(KrakenData* kraken, KrakenData* eater) {
    if (!playing_) return;
    if (IsPlayer(kraken)) {
        death_ = eater ? "eaten by a bot" : "damage";
        // Keeps the name as text, so the finish needn't go back to the eater's record.
        if (eater) eatenBy_ = eater->Nickname;
    } else if (Bot* b = Rival(kraken)) {
        // Closes the entry: from here on `Rival` passes over it.
        b->died = Now() - start_;
    }
    WatchLead();
}

void LevelStats::OnFinish(LevelResult result) {
    if (!playing_) return;
    // A lead that saw no further change would otherwise go unrecorded, since it is noted only when
    // this runs.
    WatchLead();
    playing_ = false;
    const double now = Now() - start_;
    const PlayerController* player = world_.dependencyContainer.PlayerController;
    const int level = player ? player->KrakenData().Level : 0;
    const int top = world_.playerStorage.PlayerParams().MaxPlayerLevel();
    const int surface = world_.playerStorage.PlayerParams().LevelToUpWorld() - 1;

    // The winning bite ends the level before the HUD shows its level.
    while (static_cast<int>(levelAt_.size()) <= level)
        levelAt_.push_back(Rounded(now));

    std::string cause;
    if (result == LevelResult::Win) {
        // The timer is asked first, so a win on time at the top level is still reported as
        // "timer". In a lost level a recorded death comes before the timer.
        if (world_.dependencyContainer.timeRanOut) {
            cause = "timer";
        } else {
            cause = level >= top ? "top level" : "last alive";
        }
    } else if (!death_.empty()) {
        cause = death_;
    } else {
        cause = "timer";
    }

    nlohmann::ordered_json bots = nlohmann::ordered_json::array();
    int above = 0;
    for (const Bot& b : rivals_) {
        // A dead bot's pooled record may already serve another, so its level is the peak noted in
        // its own entry.
        const int final = b.died ? b.topLevel : b.data->Level;
        if (final > level) ++above;
        nlohmann::ordered_json bot;
        bot["start"] = b.startLevel;
        bot["level"] = final;
        bot["top"] = std::max<int>(b.topLevel, b.data->Level);
        // Birth and death both count from the level's start: born at 2.5 and dead at 40 gives
        // 37.5, and a survivor is counted up to the finish.
        bot["lived"] = Rounded((b.died ? *b.died : now) - b.born);
        bot["alive"] = !b.died;
        bot["surfaced"] = std::max<int>(b.topLevel, b.data->Level) >= surface;
        bots.push_back(bot);
    }
    // The place is the player's row in the standings the result screen lists, ties as it
    // breaks them; counting the bots above would call a shared top level first place.
    int place = above + 1;
    bool firstShared = false;
    const KrakensController* registry = world_.dependencyContainer.KrakensController;
    if (registry && player) {
        TopListLevelEnd::OrderStandings(registry->KrakenDatas(), levelSort_, standings_);
        const auto row = std::find(standings_.begin(), standings_.end(), &player->KrakenData());
        // The first row is place 1. Without a registry, a player or a row for it, the place stays
        // at the count of higher bots plus one.
        if (row != standings_.end()) place = static_cast<int>(row - standings_.begin()) + 1;
        firstShared = standings_.size() > 1 && standings_[0]->Level == standings_[1]->Level;
    }
    nlohmann::ordered_json opening = nlohmann::ordered_json::array();
    // The second number of each pair is the world's z, stored in the vector's y.
    for (const glm::ivec2 p : firstProps_)
        opening.push_back({p.x, p.y});

    // Keys come out in the order they are set here. `LevelReport` copies them into its line after
    // its own, so reusing "level", "result", "seconds", "coins" or "profileCoins" would overwrite
    // the value there.
    finished_ = nlohmann::ordered_json::object();
    finished_["difficulty"] =
        std::string(kDifficultyNames.Name(world_.dependencyContainer.levelDifficulty));
    finished_["mission"] = mission_;
    finished_["cause"] = cause;
    finished_["eatenBy"] = eatenBy_ ? nlohmann::ordered_json(*eatenBy_) : nullptr;
    finished_["surfacedAt"] = surfaced_ ? nlohmann::ordered_json(Rounded(*surfaced_)) : nullptr;
    // Surfaced at 30 s and finished at 75.5 s gives 45.5; a level without surfacing gives 0 here
    // and null above.
    finished_["surfaceSeconds"] = surfaced_ ? Rounded(now - *surfaced_) : 0.0;
    finished_["playerLevel"] = level;
    finished_["place"] = place;
    finished_["firstShared"] = firstShared;
    finished_["botLedAfter10s"] = botLedAfterOpening_;
    finished_["botHigherAfter10s"] = botHigherAfterOpening_;
    finished_["props"] = props_;
    finished_["botsEaten"] = bots_;
    finished_["bossesEaten"] = bosses_;
    finished_["boosters"] = boosters_;
    finished_["pushes"] = pushes_;
    finished_["bots"] = bots;
    finished_["opening"] = opening;
    finished_["levelAt"] = levelAt_;
}

}  // namespace game
