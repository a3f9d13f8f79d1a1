/*
 * Turns the parsed level JSON into a LevelContent and moves it into content.level as the last
 * step, so that field is not assigned by a read that stops early. The order of the sections
 * matters. The arena bounds come first because floors, spawn points and props are checked against
 * them, and prop kinds come before props, which refer to them by name. The limit on NeedLevel
 * comes from content.playerParams, so the player parameters must be filled in before this runs.
 */
#include <cmath>
#include <map>

#include "game/content/ContentReader.h"

namespace game {

namespace {

constexpr size_t kMinEnemySpawnPoints = 20;
constexpr int kMinBossPointsPerLayer = 4;
constexpr size_t kMinBoosterPoints = 8;

const Range kCoordinate = Range::Between(-10000, 10000);
const Range kDegrees = Range::Between(-360, 360);

// The faces of the box count as inside: a point whose x equals boundsMin.x passes. A NaN
// coordinate fails both comparisons and so lies outside.
bool Inside(const glm::vec3& p, const LevelContent& level) {
    return glm::all(glm::greaterThanEqual(p, level.boundsMin)) &&
           glm::all(glm::lessThanEqual(p, level.boundsMax));
}

void ReadPoint(JsonReader& r, const char* key, glm::vec3& out, const LevelContent& level) {
    r.Read(key, out);
    if (!Inside(out, level)) r.Expected(key, "a point inside the arena (arena.min..arena.max)");
}

}  // namespace

void ContentReader::ReadLevel(const nlohmann::json& root, const std::string& file,
                              Content& content) {
    LevelContent level;
    JsonReader r(root, file, "");
    {
        JsonReader arena = r.Object("arena");
        arena.Read("min", level.boundsMin, kCoordinate);
        arena.Read("max", level.boundsMax, kCoordinate);
        // Strict on each axis, so a flat arena is refused too: with min.y and max.y both -5 the
        // test -5 < -5 is false.
        if (!glm::all(glm::lessThan(level.boundsMin, level.boundsMax))) {
            arena.Fail("max", "must be above min on every axis");
        }
        arena.ReadColor("fogColor", level.fogColor);
        arena.ReadMesh("floorMesh", level.floorMesh);
        arena.ReadMesh("surfaceMesh", level.surfaceMesh);
        arena.Finish();
    }
    r.Objects("layers", [&](JsonReader& l) {
        LayerContent layer;
        l.Read("LevelStage", layer.levelStage, kLevelStageNames);
        if (layer.levelStage == LevelStage::None) l.Expected("LevelStage", "Down or Up");
        // The new layer is pushed only at the end of this lambda, so a hit here is an earlier
        // entry with the same stage. This keeps Layer() down to one possible answer per stage.
        if (level.Layer(layer.levelStage)) l.Fail("LevelStage", "layer listed twice");
        l.Label(std::string(ToString(layer.levelStage)));
        // The allowed heights follow the bounds read above: with min.y -5 and max.y 80 a floor may
        // lie in -5..80, both ends included.
        l.Read("floorHeight", layer.floorHeight,
               Range::Between(level.boundsMin.y, level.boundsMax.y).Because("arena min.y..max.y"));
        ReadPoint(l, "playerSpawn", layer.playerSpawn, level);
        l.Read("playerSpawnYaw", layer.playerSpawnYaw, kDegrees);
        level.layers.push_back(layer);
    });
    const LayerContent* down = level.Layer(LevelStage::Down);
    const LayerContent* up = level.Layer(LevelStage::Up);
    // The next check dereferences both pointers, so this relies on Fail not returning. They point
    // into level.layers, which must not grow while they are in use.
    if (!down || !up) r.Fail("layers", "needs one Down and one Up layer");
    // Equal heights are refused as well: floors at 10 and 10 fail.
    if (up->floorHeight <= down->floorHeight)
        r.Fail("layers", "the Up floor must lie above the Down floor");

    r.Objects(
        "enemySpawnPoints",
        [&](JsonReader& p) {
            glm::vec3 v;
            ReadPoint(p, "position", v, level);
            level.enemySpawnPoints.push_back(v);
        },
        kMinEnemySpawnPoints);

    // Shared by bosses and boosters. It passes no minimum count to Objects, because the two are
    // counted differently afterwards: bosses per layer, boosters in total.
    auto readStagePoints = [&](const char* key, std::vector<StagePointContent>& out) {
        r.Objects(key, [&](JsonReader& p) {
            StagePointContent point;
            p.Read("LevelStage", point.levelStage, kLevelStageNames);
            if (point.levelStage == LevelStage::None) p.Expected("LevelStage", "Down or Up");
            ReadPoint(p, "position", point.position, level);
            out.push_back(point);
        });
    };
    readStagePoints("bossSpawnPoints", level.bossSpawnPoints);
    for (LevelStage stage : {LevelStage::Down, LevelStage::Up}) {
        // The count starts again for each layer, so eight boss points that all lie in Down still
        // fail, with 0 in Up. The 4 in the message is written out and must change along with
        // kMinBossPointsPerLayer.
        int count = 0;
        for (const auto& p : level.bossSpawnPoints)
            count += p.levelStage == stage;
        if (count < kMinBossPointsPerLayer)
            r.Fail("bossSpawnPoints", "has " + std::to_string(count) + " points in the " +
                                          std::string(ToString(stage)) +
                                          " layer, expected at least 4 per layer");
    }
    readStagePoints("boosterSpawnPoints", level.boosterSpawnPoints);
    if (level.boosterSpawnPoints.size() < kMinBoosterPoints) {
        r.Fail("boosterSpawnPoints", "has " + std::to_string(level.boosterSpawnPoints.size()) +
                                         " points, expected at least 8");
    }

    const int maxLevel = content.playerParams.MaxPlayerLevel();
    const Range needLevel =
        Range::Between(0, maxLevel)
            .Because("MaxPlayerLevel of balance.json is " + std::to_string(maxLevel));
    // Maps a kind's name to its index in level.propKinds, so that a prop can name its kind in JSON
    // and store only the number.
    std::map<std::string, int> kinds;
    UniqueNames kindNames;
    r.Objects(
        "propKinds",
        [&](JsonReader& k) {
            PropKindContent kind;
            k.ReadName("name", kind.name);
            kindNames.Add(k, "name", kind.name);
            k.Label(kind.name);
            k.ReadMesh("mesh", kind.mesh);
            k.Read("NeedLevel", kind.NeedLevel, needLevel);
            k.Read("radius", kind.radius, Range::Positive(100));
            k.ReadColor("color", kind.color);
            // The size before the push is the index the kind is about to get: 0 for the first, 1
            // for the second. After the push it would be one too high.
            kinds[kind.name] = static_cast<int>(level.propKinds.size());
            level.propKinds.push_back(kind);
        },
        1);
    r.Objects(
        "props",
        [&](JsonReader& p) {
            PropContent prop;
            std::string kind;
            p.Read("kind", kind);
            const auto it = kinds.find(kind);
            // The iterator is dereferenced on the next line, so an unknown kind must not get past
            // this Fail.
            if (it == kinds.end()) p.Fail("kind", "unknown prop kind \"" + kind + "\"");
            prop.kind = it->second;
            p.Read("LevelStage", prop.levelStage, kLevelStageNames);
            if (prop.levelStage == LevelStage::None) p.Expected("LevelStage", "Down or Up");
            ReadPoint(p, "position", prop.position, level);
            p.Read("yaw", prop.yaw, kDegrees);
            level.props.push_back(prop);
        },
        1);
    r.Finish();
    content.level = std::move(level);
}

}  // namespace game
