/*
 * Reads the skins JSON into a SkinsContent and a separate list of texture presets, and checks the
 * sections against each other. Textures are read first because the presets look up their ids. The
 * allowed levels come from content.playerParams, which must be filled in beforehand. Once
 * everything has passed, the skins go to content.skins and the presets to content.gameStorage.
 */
#include <set>

#include "game/content/ContentReader.h"

namespace game {

namespace {

// This list decides which renderer names are known and, by its size, how many bodies there must
// be. Adding a name therefore makes a body for it compulsory.
const char* const kBodyRenderers[] = {"Octopus",   "LevelUp_4_5_6", "LevelUp_7",
                                      "LevelUp_8", "LevelUp_9",     "LevelUp_10"};

}  // namespace

void ContentReader::ReadSkins(const nlohmann::json& root, const std::string& file,
                              Content& content) {
    SkinsContent skins;
    std::vector<KrakenTexturePreset> presets;
    JsonReader r(root, file, "");
    // Declared outside the textures loop because the texture lambda below asks it whether an id
    // exists.
    UniqueNames ids;
    r.Objects(
        "textures",
        [&](JsonReader& t) {
            TextureRecipe recipe;
            t.ReadName("id", recipe.id);
            ids.Add(t, "id", recipe.id);
            t.Label(recipe.id);
            t.Read("pattern", recipe.pattern);
            static const std::set<std::string> patterns = {"spots",    "stripes", "rings",
                                                           "gradient", "scales",  "icon"};
            if (!patterns.count(recipe.pattern)) {
                t.Expected("pattern", "spots, stripes, rings, gradient, scales or icon");
            }
            t.ReadColor("baseColor", recipe.baseColor);
            t.ReadColor("accentColor", recipe.accentColor);
            // Repeats of the pattern across the texture: past 64 they are finer than a pixel.
            t.Read("scale", recipe.scale, Range::Positive(64));
            skins.textures.push_back(recipe);
        },
        1);
    // Reads a texture id and refuses one that no recipe has. It knows only the ids gathered so
    // far, so it may be used only after the textures section.
    auto texture = [&](JsonReader& j, const char* key, std::string& out) {
        j.Read(key, out);
        if (!ids.Has(out)) j.Fail(key, "unknown texture id \"" + out + "\" (not in textures)");
    };
    const int maxLevel = content.playerParams.MaxPlayerLevel();
    // The top is one above MaxPlayerLevel because levels are counted from 1 here: with a
    // MaxPlayerLevel of 9 the range is 1..10.
    const Range iterationLevels =
        Range::Between(1, maxLevel + 1)
            .Because("a kraken level + 1; MaxPlayerLevel of balance.json is " +
                     std::to_string(maxLevel));
    UniqueNames presetTypes;
    r.Objects(
        "presets",
        [&](JsonReader& p) {
            KrakenTexturePreset preset;
            p.Read("SkinType", preset.SkinType, kSkinTypeNames);
            // A player's skin has one look; None marks the extra looks only bots draw.
            if (preset.SkinType != SkinType::None) {
                presetTypes.Add(p, "SkinType", std::string(ToString(preset.SkinType)));
            }
            p.Label(std::string(ToString(preset.SkinType)));
            texture(p, "SkinIcon", preset.SkinIcon);
            texture(p, "LevelUp_4_5_6", preset.LevelUp_4_5_6);
            texture(p, "LevelUp_7_8", preset.LevelUp_7_8);
            texture(p, "LevelUp_9", preset.LevelUp_9);
            texture(p, "LevelUp_10", preset.LevelUp_10);
            // A fresh set for each preset: two presets may both list level 3, but one preset may
            // not list it twice.
            UniqueNames levels;
            p.Objects(
                "iterations",
                [&](JsonReader& i) {
                    IterationTexture it;
                    i.Read("IterationLevel", it.IterationLevel, iterationLevels);
                    levels.Add(i, "IterationLevel", std::to_string(it.IterationLevel));
                    texture(i, "Textures", it.Textures);
                    preset.iterations.push_back(it);
                },
                1);
            presets.push_back(preset);
        },
        1);

    // Both sets collect across all bodies. They catch repeats between bodies inside the loop and
    // show after it whether anything is missing.
    std::set<std::string> renderers;
    std::set<int> levels;
    const int bodyLevels = content.playerParams.MaxPlayerLevel() + 1;
    r.Objects("bodies", [&](JsonReader& b) {
        KrakenBodyContent body;
        b.Read("renderer", body.renderer);
        bool known = false;
        for (const char* name : kBodyRenderers)
            known = known || body.renderer == name;
        if (!known) b.Fail("renderer", "unknown body renderer \"" + body.renderer + "\"");
        // insert reports false when the name is already there, so one call both tests and records
        // it.
        if (!renderers.insert(body.renderer).second) b.Fail("renderer", "listed twice");
        b.Label(body.renderer);
        b.ReadMesh("mesh", body.mesh);
        const nlohmann::json& list = b.Array("levels");
        for (const nlohmann::json& v : list) {
            // Signed and unsigned JSON integers are compared in their own 64-bit types, so a huge
            // value cannot wrap into the range before the test. A fraction such as 2.5 is neither
            // kind, so it does not fit.
            const bool fits = v.is_number_integer() && !v.is_number_unsigned()
                                  ? v.get<int64_t>() >= 1 && v.get<int64_t>() <= bodyLevels
                                  : v.is_number_unsigned() && v.get<uint64_t>() >= 1 &&
                                        v.get<uint64_t>() <= static_cast<uint64_t>(bodyLevels);
            // The order matters: get<int> runs only once fits is true, when the value is known to
            // lie in 1..bodyLevels.
            if (!fits || !levels.insert(v.get<int>()).second) {
                b.Expected("levels", "distinct whole numbers in 1.." + std::to_string(bodyLevels) +
                                         ", each level in one body only");
            }
            body.levels.push_back(v.get<int>());
        }
        skins.bodies.push_back(body);
    });
    // The names in the set are known and distinct, so an equal count means that no renderer is
    // missing.
    if (renderers.size() != std::size(kBodyRenderers))
        r.Fail("bodies", "needs all six body renderers");
    // The levels are distinct and within range, so their number alone proves that there is no gap.
    // With a MaxPlayerLevel of 9, bodies for 1-3, 4-6, 7, 8, 9 and 10 add up to the ten needed.
    if (static_cast<int>(levels.size()) != bodyLevels) {
        r.Fail("bodies", "every level 1.." + std::to_string(bodyLevels) +
                             " needs a body (MaxPlayerLevel of balance.json is " +
                             std::to_string(content.playerParams.MaxPlayerLevel()) + ")");
    }

    // The same types are kept twice: skinTypeNames reports a repeat at its entry, while skinTypes
    // answers the lookups after the loop.
    std::set<SkinType> skinTypes;
    UniqueNames skinTypeNames;
    r.Objects("skinObjects", [&](JsonReader& s) {
        SkinObjectContent object;
        s.Read("SkinType", object.SkinType, kSkinTypeNames);
        skinTypeNames.Add(s, "SkinType", std::string(ToString(object.SkinType)));
        skinTypes.insert(object.SkinType);
        s.Label(std::string(ToString(object.SkinType)));
        s.ReadMesh("mesh", object.mesh);
        s.ReadColor("color", object.color);
        skins.skinObjects.push_back(object);
    });
    // Every type a player may select or a bot may draw needs a skin object, and the player's a
    // preset.
    for (SkinType type : {SkinType::Skin_Level_01, SkinType::Skin_Level_02, SkinType::Skin_Level_03,
                          SkinType::Default}) {
        const std::string name(ToString(type));
        if (!skinTypes.count(type)) r.Fail("skinObjects", "needs a skin object for " + name);
        bool found = false;
        for (const auto& p : presets)
            found = found || p.SkinType == type;
        if (!found) r.Fail("presets", "needs a preset for " + name);
    }
    r.Finish();
    content.skins = std::move(skins);
    // This replaces the whole preset list; nothing is merged with presets that were there before.
    content.gameStorage.krakenTexturePresets = std::move(presets);
}

}  // namespace game
