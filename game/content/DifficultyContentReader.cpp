/*
 * Fills one balance row per difficulty and refuses rows that the level or the enemy roster cannot
 * support. ReadDifficulty derives the limits from content already loaded, ReadRow reads the row
 * with its shares and pressure, and Classic then gets a second check against the enemies' own
 * balance. The balance, level and enemies must therefore be in the same Content beforehand.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "game/content/ContentReader.h"

namespace game {

namespace {

// ReadShares indexes this table and BrainShares::share with the same i, so the order must match
// and a new share needs a name here.
constexpr const char* kKindNames[] = {"PropSeeker", "Hunter", "Wary", "WaryHunter"};

void ReadShares(JsonReader r, BrainShares& s) {
    for (size_t i = 0; i < s.share.size(); ++i)
        r.Read(kKindNames[i], s.share[i], Range::Fraction());
    r.Finish();
    float sum = 0;
    for (float v : s.share)
        sum += v;
    // Float sums rarely hit 1 exactly, hence the tolerance. Shares of 0.4, 0.3, 0.2 and 0.1 pass,
    // while 0.4, 0.3, 0.2 and 0 give 0.9 and fail.
    if (std::abs(sum - 1.0f) > 1e-3f)
        r.Fail(kKindNames[0], "the shares add up to " + std::to_string(sum) + ", expected 1");
}

void ReadPressure(JsonReader r, DifficultyPressure& p, int maxLevel) {
    r.Read("StartLevelPerMission", p.StartLevelPerMission, Range::NonNegative(maxLevel));
    r.Read("SpeedPerMission", p.SpeedPerMission, Range::NonNegative(1));
    r.Read("HunterSharePerMission", p.HunterSharePerMission, Range::Fraction());
    r.Read("CapMission", p.CapMission,
           Range::Between(1, 1000).Because("the mission from which the pressure stays"));
    r.Finish();
}

void ReadRow(JsonReader r, DifficultyBalance& d, int maxLevel, int maxBots) {
    ReadShares(r.Object("Shares"), d.Shares);
    r.Read("BotCount", d.BotCount,
           Range::Between(0, maxBots).Because("a name, a colour and a spawn point each"));
    r.Read("LargeProbability", d.LargeProbability, Range::Fraction());
    const std::string top = std::to_string(maxLevel);
    r.Read("MinStartLevel", d.MinStartLevel, Range::Between(0, maxLevel).Because("MaxPlayerLevel"));
    r.Read("MaxStartLevel", d.MaxStartLevel, Range::Between(0, maxLevel).Because("MaxPlayerLevel"));
    // Both levels can be in range and still clash, as with a minimum of 5 and a maximum of 3.
    // Equal values are allowed and fix the start level.
    if (d.MaxStartLevel < d.MinStartLevel)
        r.Fail("MaxStartLevel", "must lie in MinStartLevel.." + top);
    r.Read("SpeedFactor", d.SpeedFactor, Range::Positive(10));
    r.Read("SightRadius", d.SightRadius, Range::Positive(1000));
    r.Read("SightPerSize", d.SightPerSize, Range::NonNegative(100));
    r.Read("SightHalfAngle", d.SightHalfAngle, Range::Between(0, 180).Because("degrees"));
    r.Read("NearSense", d.NearSense, Range::NonNegative(1000));
    r.Read("ReactionSeconds", d.ReactionSeconds, Range::Positive(10));
    r.Read("HuntSeconds", d.HuntSeconds, Range::Positive(60));
    r.Read("PlayerGraceSeconds", d.PlayerGraceSeconds, Range::NonNegative(3600));
    r.Read("WaryDistance", d.WaryDistance, Range::NonNegative(1000));
    ReadPressure(r.Object("Pressure"), d.Pressure, maxLevel);
    r.Finish();
}

// Classic is the game as first tuned: its bots seek props only, with the roster's own numbers.
void CheckClassic(JsonReader r, const DifficultyBalance& d, const EnemyBalance& b) {
    const char* why = " (Classic plays as first tuned)";
    // ReadShares has already held the sum to 1, so PropSeeker at 1 leaves the others no more than
    // its tolerance.
    if (d.Shares[BrainKind::PropSeeker] != 1.0f)
        r.Fail("Shares", std::string("must be PropSeeker 1 and the others 0") + why);
    if (d.SpeedFactor != 1.0f) r.Fail("SpeedFactor", std::string("must be 1") + why);
    if (d.BotCount != b.StartEnemyCount)
        r.Fail("BotCount",
               std::string("must be enemies.json's EnemyBalance.StartEnemyCount") + why);
    const DifficultyPressure& p = d.Pressure;
    if (p.StartLevelPerMission != 0 || p.SpeedPerMission != 0 || p.HunterSharePerMission != 0)
        r.Fail("Pressure", std::string("must add nothing per mission") + why);
    // Three fields share this check, and a mismatch in either start level is reported under
    // LargeProbability too.
    if (d.LargeProbability != b.LargeProbability || d.MinStartLevel != b.MinStartLevel ||
        d.MaxStartLevel != b.MaxStartLevel)
        r.Fail("LargeProbability",
               std::string("the start levels must be enemies.json's EnemyBalance ones") + why);
}

}  // namespace

void ContentReader::ReadDifficulty(const nlohmann::json& root, const std::string& file,
                                   Content& content) {
    JsonReader r(root, file, "");
    EnemyStorage& storage = content.enemyStorage;
    const int maxLevel = content.playerParams.MaxPlayerLevel();
    // The shortest list sets the limit: 12 names, 10 colours and 8 spawn points allow 8 bots.
    const int maxBots =
        static_cast<int>(std::min({storage.enemyNames.size(), storage.enemyColors.size(),
                                   content.level.enemySpawnPoints.size()}));
    for (const auto& [difficulty, name] : kDifficultyNames.entries) {
        const std::string key(name);
        DifficultyBalance& row = storage.Difficulties[static_cast<size_t>(difficulty)];
        row = DifficultyBalance{};
        ReadRow(r.Object(key.c_str()), row, maxLevel, maxBots);
        // CheckClassic reads no fields; it takes a reader for the row just to report failures at
        // the right path.
        if (difficulty == Difficulty::Classic)
            CheckClassic(r.Object(key.c_str()), row, storage.EnemyBalance);
    }
    r.Finish();
}

}  // namespace game
