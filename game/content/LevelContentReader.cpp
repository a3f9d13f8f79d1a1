#include <cmath>
#include <map>

#include "game/content/ContentReader.h"

namespace game {

namespace {

constexpr size_t kMinEnemySpawnPoints = 20;
constexpr int kMinBossPointsPerLayer = 4;
constexpr size_t kMinBoosterPoints = 8;

bool Inside(const glm::vec3& p, const LevelContent& level) {
    return glm::all(glm::greaterThanEqual(p, level.boundsMin)) &&
           glm::all(glm::lessThanEqual(p, level.boundsMax));
}

void ReadPoint(JsonReader& r, const char* key, glm::vec3& out, const LevelContent& level) {
    r.Read(key, out);
    if (!Inside(out, level)) r.Fail(key, "lies outside the arena bounds");
}

}  // namespace

void ContentReader::ReadLevel(const nlohmann::json& root, const std::string& file,
                              Content& content) {
    LevelContent level;
    JsonReader r(root, file, "");
    {
        JsonReader arena = r.Object("arena");
        arena.Read("min", level.boundsMin);
        arena.Read("max", level.boundsMax);
        if (!glm::all(glm::lessThan(level.boundsMin, level.boundsMax))) {
            arena.Fail("max", "must be above min on every axis");
        }
        arena.Read("fogColor", level.fogColor);
        arena.Read("floorMesh", level.floorMesh);
        arena.Read("surfaceMesh", level.surfaceMesh);
        arena.Finish();
    }
    r.Objects("layers", [&](JsonReader& l) {
        LayerContent layer;
        l.Read("LevelStage", layer.levelStage, kLevelStageNames);
        if (layer.levelStage == LevelStage::None) l.Fail("LevelStage", "must be Down or Up");
        if (level.Layer(layer.levelStage)) l.Fail("LevelStage", "layer listed twice");
        l.Read("floorHeight", layer.floorHeight);
        ReadPoint(l, "playerSpawn", layer.playerSpawn, level);
        l.Read("playerSpawnYaw", layer.playerSpawnYaw);
        level.layers.push_back(layer);
    });
    const LayerContent* down = level.Layer(LevelStage::Down);
    const LayerContent* up = level.Layer(LevelStage::Up);
    if (!down || !up) r.Fail("layers", "needs one Down and one Up layer");
    if (up->floorHeight <= down->floorHeight)
        r.Fail("layers", "the Up floor must lie above the Down floor");

    r.Objects("enemySpawnPoints", [&](JsonReader& p) {
        glm::vec3 v;
        ReadPoint(p, "position", v, level);
        level.enemySpawnPoints.push_back(v);
    });
    if (level.enemySpawnPoints.size() < kMinEnemySpawnPoints) {
        r.Fail("enemySpawnPoints", "needs at least 20 points");
    }

    auto readStagePoints = [&](const char* key, std::vector<StagePointContent>& out) {
        r.Objects(key, [&](JsonReader& p) {
            StagePointContent point;
            p.Read("LevelStage", point.levelStage, kLevelStageNames);
            if (point.levelStage == LevelStage::None) p.Fail("LevelStage", "must be Down or Up");
            ReadPoint(p, "position", point.position, level);
            out.push_back(point);
        });
    };
    readStagePoints("bossSpawnPoints", level.bossSpawnPoints);
    for (LevelStage stage : {LevelStage::Down, LevelStage::Up}) {
        int count = 0;
        for (const auto& p : level.bossSpawnPoints)
            count += p.levelStage == stage;
        if (count < kMinBossPointsPerLayer)
            r.Fail("bossSpawnPoints", "needs at least 4 points per layer");
    }
    readStagePoints("boosterSpawnPoints", level.boosterSpawnPoints);
    if (level.boosterSpawnPoints.size() < kMinBoosterPoints) {
        r.Fail("boosterSpawnPoints", "needs at least 8 points");
    }

    const int maxLevel = content.playerParams.MaxPlayerLevel();
    std::map<std::string, int> kinds;
    r.Objects("propKinds", [&](JsonReader& k) {
        PropKindContent kind;
        k.Read("name", kind.name);
        k.Read("mesh", kind.mesh);
        k.Read("NeedLevel", kind.NeedLevel);
        k.Read("radius", kind.radius);
        k.Read("color", kind.color);
        if (kind.name.empty() || kinds.count(kind.name))
            k.Fail("name", "must be unique and not empty");
        if (kind.mesh.empty()) k.Fail("mesh", "must not be empty");
        if (kind.NeedLevel < 0 || kind.NeedLevel > maxLevel) {
            k.Fail("NeedLevel", "must lie in 0.." + std::to_string(maxLevel));
        }
        if (!(kind.radius > 0) || !std::isfinite(kind.radius)) k.Fail("radius", "must be positive");
        kinds[kind.name] = static_cast<int>(level.propKinds.size());
        level.propKinds.push_back(kind);
    });
    r.Objects("props", [&](JsonReader& p) {
        PropContent prop;
        std::string kind;
        p.Read("kind", kind);
        const auto it = kinds.find(kind);
        if (it == kinds.end()) p.Fail("kind", "unknown prop kind \"" + kind + "\"");
        prop.kind = it->second;
        p.Read("LevelStage", prop.levelStage, kLevelStageNames);
        if (prop.levelStage == LevelStage::None) p.Fail("LevelStage", "must be Down or Up");
        ReadPoint(p, "position", prop.position, level);
        p.Read("yaw", prop.yaw);
        level.props.push_back(prop);
    });
    if (level.props.empty()) r.Fail("props", "needs at least one prop");
    r.Finish();
    content.level = std::move(level);
}

}  // namespace game
