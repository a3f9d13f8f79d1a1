/*
 * Turns parsed JSON about effects, boosters and scenery into plain content records, checking
 * ranges, duplicates and completeness on the way. Each reader fills a local result and moves it
 * into Content as its last step, replacing what was there instead of adding to it. A broken rule
 * goes to Fail on the reader of the object at hand, so the report names the key nearest the
 * mistake. Boosters and dressing are checked against content.level, so the level must already be
 * in the same Content when they are read; effects have no such dependency.
 */
#include <cmath>
#include <set>

#include "game/content/ContentReader.h"

namespace game {

namespace {

// Infinity would pass the comparison alone, so the finite test refuses it; NaN fails both.
bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}

// Differs from Positive only in letting zero through, for settings such as emissionRate,
// shapeRadius and LoopLength.
bool NonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}

}  // namespace

void ContentReader::ReadEffects(const nlohmann::json& root, const std::string& file,
                                Content& content) {
    EffectsContent out;
    JsonReader r(root, file, "");
    r.Read("particlePoolSize", out.particlePoolSize);
    if (out.particlePoolSize < 1) r.Fail("particlePoolSize", "must be at least 1");
    // Serves twice: a failed insert reveals a repeated type, and after the loop the set shows
    // which required types are absent.
    std::set<ParticleType> types;
    r.Objects("particleTemplates", [&](JsonReader& e) {
        EffectContent effect;
        e.Read("particleType", effect.particleType, kParticleTypeNames);
        if (!types.insert(effect.particleType).second) e.Fail("particleType", "listed twice");
        e.Read("duration", effect.duration);
        if (!Positive(effect.duration)) e.Fail("duration", "must be a positive number of seconds");
        e.Read("burstCount", effect.burstCount);
        e.Read("emissionRate", effect.emissionRate);
        e.Read("startLifetime", effect.startLifetime);
        e.Read("startSpeed", effect.startSpeed);
        e.Read("startSize", effect.startSize);
        e.Read("gravityModifier", effect.gravityModifier);
        e.Read("shapeRadius", effect.shapeRadius);
        e.Read("maxParticles", effect.maxParticles);
        e.Read("color", effect.color);
        if (effect.burstCount < 0) e.Fail("burstCount", "must not be negative");
        if (!NonNegative(effect.emissionRate)) e.Fail("emissionRate", "must not be negative");
        if (!Positive(effect.startLifetime)) e.Fail("startLifetime", "must be positive");
        if (!Positive(effect.startSize)) e.Fail("startSize", "must be positive");
        if (!NonNegative(effect.shapeRadius)) e.Fail("shapeRadius", "must not be negative");
        if (effect.maxParticles < 1) e.Fail("maxParticles", "must be at least 1");
        out.effects.push_back(effect);
    });
    // The required types are spelled out by hand, so a member added to ParticleType is not
    // demanded here until it joins this list.
    for (ParticleType type : {ParticleType::Destroyed, ParticleType::KrakenDead}) {
        if (!types.count(type)) {
            r.Fail("particleTemplates", "needs a template for " + std::string(ToString(type)));
        }
    }
    r.Finish();
    content.effects = std::move(out);
}

void ContentReader::ReadBoosters(const nlohmann::json& root, const std::string& file,
                                 Content& content) {
    BoostersContent out;
    JsonReader r(root, file, "");
    r.Read("BoostersCountInScene", out.BoostersCountInScene);
    // Tested before the cast below: as size_t, -1 becomes a huge number and would be reported as
    // exceeding the spawn points.
    if (out.BoostersCountInScene < 0) r.Fail("BoostersCountInScene", "must not be negative");
    // The limit comes from the level already held in content; if its list of points is empty, only
    // a count of 0 passes.
    const size_t points = content.level.boosterSpawnPoints.size();
    if (static_cast<size_t>(out.BoostersCountInScene) > points) {
        r.Fail("BoostersCountInScene",
               "is more than the " + std::to_string(points) + " boosterSpawnPoints of level.json");
    }
    std::set<BoosterType> types;
    r.Objects("boosterSets", [&](JsonReader& b) {
        BoosterLookContent look;
        b.Read("boosterType", look.boosterType, kBoosterTypeNames);
        if (!types.insert(look.boosterType).second) b.Fail("boosterType", "listed twice");
        b.Read("mesh", look.mesh);
        if (look.mesh.empty()) b.Fail("mesh", "must not be empty");
        b.Read("color", look.color);
        b.Read("radius", look.radius);
        if (!Positive(look.radius)) b.Fail("radius", "must be positive");
        out.boosterSets.push_back(look);
    });
    // Walks the name table instead of a fixed list, so a type added to kBoosterTypeNames needs an
    // entry in the file at once.
    for (const auto& [type, name] : kBoosterTypeNames.entries) {
        if (!types.count(type)) r.Fail("boosterSets", "needs an entry for " + std::string(name));
    }
    r.Finish();
    content.boosters = std::move(out);
}

void ContentReader::ReadDressing(const nlohmann::json& root, const std::string& file,
                                 Content& content) {
    std::vector<DressingContent> out;
    JsonReader r(root, file, "");
    const LevelContent& level = content.level;
    r.Objects("dressing", [&](JsonReader& d) {
        DressingContent item;
        d.Read("name", item.name);
        if (item.name.empty()) d.Fail("name", "must not be empty");
        d.Read("mesh", item.mesh);
        if (item.mesh.empty()) d.Fail("mesh", "must not be empty");
        d.Read("LevelStage", item.levelStage, kLevelStageNames);
        // None has an entry in kLevelStageNames, so the name alone does not rule it out; scenery
        // has to stand on one of the two real layers.
        if (item.levelStage == LevelStage::None) d.Fail("LevelStage", "must be Down or Up");
        d.Read("position", item.position);
        // Both ends are inclusive, so an item exactly on a bound passes; a NaN coordinate fails
        // the comparisons and is refused.
        if (!glm::all(glm::greaterThanEqual(item.position, level.boundsMin)) ||
            !glm::all(glm::lessThanEqual(item.position, level.boundsMax)))
            d.Fail("position", "lies outside the arena bounds");
        d.Read("yaw", item.yaw);
        d.Read("scale", item.scale);
        if (!Positive(item.scale.x) || !Positive(item.scale.y) || !Positive(item.scale.z))
            d.Fail("scale", "must be positive on every axis");
        d.Read("color", item.color);
        d.Read("pivot", item.pivot);
        if (item.pivot != "base" && item.pivot != "centre" && item.pivot != "top")
            d.Fail("pivot", "must be base, centre or top");
        d.Read("orbitRadius", item.orbitRadius);
        if (!NonNegative(item.orbitRadius)) d.Fail("orbitRadius", "must not be negative");
        // The motion blocks are optional and independent: a missing one leaves its std::optional
        // empty, and an item may carry both LocalRotator and Rotator.
        if (d.Has("LocalRotator")) {
            JsonReader l = d.Object("LocalRotator");
            LocalRotatorContent rotator;
            l.Read("MaxAngle", rotator.MaxAngle);
            l.Read("LoopLength", rotator.LoopLength);
            if (!NonNegative(rotator.LoopLength))
                l.Fail("LoopLength", "must be zero (held still) or a positive number of seconds");
            l.Read("Offset", rotator.Offset);
            l.Read("Axis", rotator.Axis);
            // Only a direction is needed: (0, 2, 0) passes and is stored as given, not normalised.
            if (glm::length(rotator.Axis) < 1e-6f) l.Fail("Axis", "must not be zero");
            const nlohmann::json& keys = l.Array("Curve");
            // Starting below the allowed range lets the first key sit at 0. Times 0, 0.5, 0.5 fail
            // on the third key, since 0.5 <= last.
            float last = -1;
            for (const nlohmann::json& k : keys) {
                // The order matters: the array and size tests guard the indexing, and the number
                // tests guard get<float>(), which throws nlohmann's own type error on other
                // values.
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                    l.Fail("Curve", "expected keys [time, value]");
                const glm::vec2 key(k[0].get<float>(), k[1].get<float>());
                if (key.x < 0 || key.x > 1 || key.x <= last)
                    l.Fail("Curve", "key times must rise within 0..1");
                last = key.x;
                rotator.Curve.push_back(key);
            }
            // With strictly rising times, two keys always span some time. They need not reach the
            // ends: 0.2 and 0.8 pass.
            if (rotator.Curve.size() < 2) l.Fail("Curve", "needs at least two keys");
            l.Finish();
            item.localRotator = rotator;
        }
        if (d.Has("Rotator")) {
            JsonReader s = d.Object("Rotator");
            RotatorContent rotator;
            s.Read("m_Speed", rotator.m_Speed);
            // Zero and negative speeds pass; only infinity and NaN are refused.
            if (!std::isfinite(rotator.m_Speed)) s.Fail("m_Speed", "must be a number");
            s.Read("m_ReverseRotation", rotator.m_ReverseRotation);
            s.Finish();
            item.rotator = rotator;
        }
        if (d.Has("MeshRendererOrder")) {
            JsonReader o = d.Object("MeshRendererOrder");
            int order = 0;
            o.Read("Order", order);
            o.Finish();
            item.order = order;
        }
        out.push_back(std::move(item));
    });
    r.Finish();
    content.dressing = std::move(out);
}

}  // namespace game
