/*
 * Loads the bots' part of a content file: their balance, nicknames, mouth colours and the two body
 * templates. ReadEnemies walks the root object with a strict JsonReader and passes nested objects
 * to the helpers, and any bad value ends the read with a ContentError. The level cap and the sea's
 * colour come from content.playerParams and content.level, so both must be filled before it runs.
 */
#include <set>

#include "game/content/ContentReader.h"

namespace game {

namespace {

// Mouth colours must stay apart from each other and from the sea they swim in (RGB distance).
constexpr float kMinColorDistance = 0.3f;
constexpr float kMinSeaDistance = 0.4f;

// Finish comes before the range checks, so an unknown field is reported ahead of an out-of-range
// one. maxLevel is inclusive.
void ReadEnemyBalance(JsonReader r, EnemyBalance& b, int maxLevel) {
    r.Read("BaseSpeed", b.BaseSpeed);
    r.Read("SpeedMultiplier", b.SpeedMultiplier);
    r.Read("StartEnemyCount", b.StartEnemyCount);
    r.Read("LargeProbability", b.LargeProbability);
    r.Read("MinStartLevel", b.MinStartLevel);
    r.Read("MaxStartLevel", b.MaxStartLevel);
    r.Finish();
    // Written as a negated test so that NaN would fail it too; a plain "<= 0" would let NaN
    // through.
    if (!(b.BaseSpeed > 0)) r.Fail("BaseSpeed", "must be positive");
    if (b.StartEnemyCount < 0) r.Fail("StartEnemyCount", "must not be negative");
    if (!(b.LargeProbability >= 0 && b.LargeProbability <= 1))
        r.Fail("LargeProbability", "must lie in [0, 1]");
    if (b.MinStartLevel < 0 || b.MinStartLevel > maxLevel)
        r.Fail("MinStartLevel", "must lie in 0.." + std::to_string(maxLevel));
    // Relies on MinStartLevel having passed just above. With maxLevel 10 and MinStartLevel 3,
    // values 3 to 10 pass, so a single-level span is allowed.
    if (b.MaxStartLevel < b.MinStartLevel || b.MaxStartLevel > maxLevel)
        r.Fail("MaxStartLevel", "must lie in MinStartLevel.." + std::to_string(maxLevel));
}

// Every field must be in the file: the defaults in the struct never stand in for a missing one.
void ReadKraken(JsonReader r, KrakenTemplateContent& k) {
    r.Read("triggerRadius", k.triggerRadius);
    r.Read("triggerCenter", k.triggerCenter);
    r.Read("crownHeight", k.crownHeight);
    r.ReadMesh("shieldMesh", k.shieldMesh);
    r.Read("shieldHeight", k.shieldHeight);
    r.Read("shieldScale", k.shieldScale);
    r.Read("shieldColor", k.shieldColor);
    r.Finish();
    if (!(k.triggerRadius > 0)) r.Fail("triggerRadius", "must be positive");
    if (!(k.shieldScale > 0)) r.Fail("shieldScale", "must be positive");
}

void ReadEnemy(JsonReader r, EnemyTemplateContent& e) {
    r.Read("bodyRadius", e.bodyRadius);
    r.Read("bodyCenter", e.bodyCenter);
    r.ReadMesh("mouthMesh", e.mouthMesh);
    r.Read("mouthScale", e.mouthScale);
    r.Read("labelHeight", e.labelHeight);
    r.Read("labelSize", e.labelSize);
    r.Finish();
    if (!(e.bodyRadius > 0)) r.Fail("bodyRadius", "must be positive");
    if (!(e.labelSize > 0)) r.Fail("labelSize", "must be positive");
}

}  // namespace

void ContentReader::ReadEnemies(const nlohmann::json& root, const std::string& file,
                                Content& content) {
    EnemyStorage storage;
    JsonReader r(root, file, "");
    ReadEnemyBalance(r.Object("EnemyBalance"), storage.EnemyBalance,
                     content.playerParams.MaxPlayerLevel());
    r.Read("BossesCountInScene", storage.BossesCountInScene);
    if (storage.BossesCountInScene < 0) r.Fail("BossesCountInScene", "must not be negative");

    const nlohmann::json& names = r.Array("enemyNames");
    std::set<std::string> seen;
    for (const nlohmann::json& v : names) {
        // The type test must come first, since get<std::string>() throws nlohmann's own exception
        // on other types.
        if (!v.is_string() || v.get<std::string>().empty())
            r.Fail("enemyNames", "expected non-empty strings");
        const std::string name = v.get<std::string>();
        // kNoNickname is a reserved value, so no bot may be listed under it.
        if (name == EnemyStorage::kNoNickname) r.Fail("enemyNames", "\"<null>\" is not a name");
        if (!seen.insert(name).second) r.Fail("enemyNames", "\"" + name + "\" is listed twice");
        storage.enemyNames.push_back(name);
    }
    const int count = storage.EnemyBalance.StartEnemyCount;
    // Surplus names are fine, only a shortage is refused. The cast keeps the comparison between
    // signed values.
    if (static_cast<int>(storage.enemyNames.size()) < count)
        r.Fail("enemyNames", "needs a name for each of the " + std::to_string(count) + " bots");

    const nlohmann::json& colors = r.Array("enemyColors");
    const glm::vec3 sea(content.level.fogColor);
    for (size_t i = 0; i < colors.size(); ++i) {
        const nlohmann::json& v = colors[i];
        const std::string at = "enemyColors[" + std::to_string(i) + "]";
        if (!v.is_array() || v.size() != 4)
            throw ContentError(file, at, "expected an array of 4 numbers");
        glm::vec4 c;
        for (int k = 0; k < 4; ++k) {
            if (!v[k].is_number() || v[k].get<float>() < 0 || v[k].get<float>() > 1)
                throw ContentError(file, at, "expected 4 numbers in [0, 1]");
            c[k] = v[k].get<float>();
        }
        if (c.w < 1) throw ContentError(file, at, "a mouth colour must be opaque (alpha 1)");
        // Alpha is dropped, so only RGB counts. Against a sea of (0, 0.2, 0.4), a mouth of (0,
        // 0.2, 0.7) is 0.3 away and is refused.
        if (glm::distance(glm::vec3(c), sea) < kMinSeaDistance)
            throw ContentError(file, at, "too close to the sea's colour to be seen");
        // Comparing with the colours accepted so far covers each pair once. (1, 0, 0) and (1, 0.2,
        // 0.2) are about 0.28 apart, which is too close.
        for (size_t j = 0; j < storage.enemyColors.size(); ++j) {
            if (glm::distance(glm::vec3(c), glm::vec3(storage.enemyColors[j])) < kMinColorDistance)
                throw ContentError(file, at,
                                   "too close to enemyColors[" + std::to_string(j) +
                                       "] to tell the two bots apart");
        }
        storage.enemyColors.push_back(c);
    }
    if (static_cast<int>(storage.enemyColors.size()) < count)
        r.Fail("enemyColors", "needs a colour for each of the " + std::to_string(count) + " bots");

    ReadKraken(r.Object("krakenTemplate"), content.krakenTemplate);
    ReadEnemy(r.Object("enemyTemplate"), content.enemyTemplate);
    // Must follow the last read of a top-level field, as it rejects keys not yet asked for.
    r.Finish();
    // Stored last, so a failed read leaves the previous enemyStorage in place. The two templates
    // are written directly and may already have changed.
    content.enemyStorage = std::move(storage);
}

}  // namespace game
