/*
 * Reads the boss records and checks each one alone, then checks them as a set against the rest of
 * the content. It relies on the maximum player level, the boss spawn points and the boss count
 * already stored in content, so the balance, level and enemies must be read before it. The records
 * gather in a local that replaces content.bosses as the last step.
 */
#include <cmath>
#include <set>

#include "game/content/ContentReader.h"

namespace game {

void ContentReader::ReadBosses(const nlohmann::json& root, const std::string& file,
                               Content& content) {
    BossesContent out;
    JsonReader r(root, file, "");
    const int maxLevel = content.playerParams.MaxPlayerLevel();
    std::set<BossType> types;
    std::set<LevelStage> stages;
    r.Objects("bosses", [&](JsonReader& b) {
        BossContent boss;
        b.Read("BossType", boss.bossType, kBossTypeNames);
        // insert reports false in second when the type is already in the set.
        if (!types.insert(boss.bossType).second) b.Fail("BossType", "listed twice");
        b.Read("LevelStage", boss.levelStage, kLevelStageNames);
        if (boss.levelStage == LevelStage::None) b.Fail("LevelStage", "must be Down or Up");
        stages.insert(boss.levelStage);
        b.Read("BossName", boss.BossName);
        if (boss.BossName.empty()) b.Fail("BossName", "must not be empty");
        b.Read("MinBossLevel", boss.MinBossLevel);
        b.Read("MaxBossLevel", boss.MaxBossLevel);
        if (boss.MinBossLevel < 0) b.Fail("MinBossLevel", "must not be negative");
        if (boss.MaxBossLevel <= boss.MinBossLevel)
            b.Fail("MaxBossLevel", "must be above MinBossLevel (it is exclusive)");
        // The upper level is exclusive, so the highest level a boss can get is one less: with a
        // maximum of 20, 21 passes and 22 fails.
        if (boss.MaxBossLevel - 1 > maxLevel)
            b.Fail("MaxBossLevel", "gives levels above MaxPlayerLevel " + std::to_string(maxLevel));
        b.Read("PushForce", boss.PushForce);
        // Negating the comparison also rejects NaN, which a plain <= 0 test would let through;
        // isfinite rejects infinity.
        if (!(boss.PushForce > 0) || !std::isfinite(boss.PushForce))
            b.Fail("PushForce", "must be positive");
        b.Read("Damage", boss.Damage);
        if (!(boss.Damage >= 0) || !std::isfinite(boss.Damage))
            b.Fail("Damage", "must not be negative");
        b.Read("mesh", boss.mesh);
        if (boss.mesh.empty()) b.Fail("mesh", "must not be empty");
        b.Read("color", boss.color);
        b.Read("size", boss.size);
        if (!(boss.size > 0) || !std::isfinite(boss.size)) b.Fail("size", "must be positive");
        b.Read("radius", boss.radius);
        if (!(boss.radius > 0) || !std::isfinite(boss.radius)) b.Fail("radius", "must be positive");
        out.bosses.push_back(boss);
    });
    // Together with the duplicate check above, this leaves exactly one record for each of these
    // two types.
    for (BossType type : {BossType::JellyFish, BossType::ZombieKiller}) {
        if (!types.count(type))
            r.Fail("bosses", "needs a record for " + std::string(ToString(type)));
    }
    // The drawn types may all fall on one layer: each named layer needs a point per boss.
    for (LevelStage stage : stages) {
        int points = 0;
        for (const StagePointContent& p : content.level.bossSpawnPoints)
            points += p.levelStage == stage;
        const int count = content.enemyStorage.BossesCountInScene;
        // Layers are not pooled: with 3 bosses in the scene, 5 points on one named layer do not
        // make up for 2 on the other.
        if (points < count) {
            r.Fail("bosses", "name the " + std::string(ToString(stage)) + " layer, which has " +
                                 std::to_string(points) +
                                 " bossSpawnPoints in level.json, fewer than the " +
                                 std::to_string(count) + " BossesCountInScene of enemies.json");
        }
    }
    r.Finish();
    content.bosses = std::move(out);
}

}  // namespace game
