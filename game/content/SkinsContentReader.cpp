#include <set>

#include "game/content/ContentReader.h"

namespace game {

namespace {

const char* const kBodyRenderers[] = {"Octopus",   "LevelUp_4_5_6", "LevelUp_7",
                                      "LevelUp_8", "LevelUp_9",     "LevelUp_10"};

}  // namespace

void ContentReader::ReadSkins(const nlohmann::json& root, const std::string& file,
                              Content& content) {
    SkinsContent skins;
    std::vector<KrakenTexturePreset> presets;
    JsonReader r(root, file, "");
    std::set<std::string> ids;
    r.Objects("textures", [&](JsonReader& t) {
        TextureRecipe recipe;
        t.Read("id", recipe.id);
        t.Read("pattern", recipe.pattern);
        t.Read("baseColor", recipe.baseColor);
        t.Read("accentColor", recipe.accentColor);
        t.Read("scale", recipe.scale);
        if (recipe.id.empty() || !ids.insert(recipe.id).second)
            t.Fail("id", "must be unique and not empty");
        static const std::set<std::string> patterns = {"spots",    "stripes", "rings",
                                                       "gradient", "scales",  "icon"};
        if (!patterns.count(recipe.pattern))
            t.Fail("pattern", "unknown pattern \"" + recipe.pattern + "\"");
        if (!(recipe.scale > 0)) t.Fail("scale", "must be positive");
        skins.textures.push_back(recipe);
    });
    auto texture = [&](JsonReader& j, const char* key, std::string& out) {
        j.Read(key, out);
        if (!ids.count(out)) j.Fail(key, "unknown texture id \"" + out + "\"");
    };
    r.Objects("presets", [&](JsonReader& p) {
        KrakenTexturePreset preset;
        p.Read("SkinType", preset.SkinType, kSkinTypeNames);
        texture(p, "SkinIcon", preset.SkinIcon);
        texture(p, "LevelUp_4_5_6", preset.LevelUp_4_5_6);
        texture(p, "LevelUp_7_8", preset.LevelUp_7_8);
        texture(p, "LevelUp_9", preset.LevelUp_9);
        texture(p, "LevelUp_10", preset.LevelUp_10);
        p.Objects("iterations", [&](JsonReader& i) {
            IterationTexture it;
            i.Read("IterationLevel", it.IterationLevel);
            texture(i, "Textures", it.Textures);
            preset.iterations.push_back(it);
        });
        presets.push_back(preset);
    });
    if (presets.empty()) r.Fail("presets", "needs at least one preset");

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
        if (!renderers.insert(body.renderer).second) b.Fail("renderer", "listed twice");
        b.Read("mesh", body.mesh);
        const nlohmann::json& list = b.Array("levels");
        for (const nlohmann::json& v : list) {
            if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > bodyLevels ||
                !levels.insert(v.get<int>()).second) {
                b.Fail("levels", "expected distinct levels in 1.." + std::to_string(bodyLevels));
            }
            body.levels.push_back(v.get<int>());
        }
        skins.bodies.push_back(body);
    });
    if (renderers.size() != std::size(kBodyRenderers))
        r.Fail("bodies", "needs all six body renderers");
    if (static_cast<int>(levels.size()) != bodyLevels) {
        r.Fail("bodies", "every level 1.." + std::to_string(bodyLevels) + " needs a body");
    }

    std::set<SkinType> skinTypes;
    r.Objects("skinObjects", [&](JsonReader& s) {
        SkinObjectContent object;
        s.Read("SkinType", object.SkinType, kSkinTypeNames);
        s.Read("mesh", object.mesh);
        s.Read("color", object.color);
        if (!skinTypes.insert(object.SkinType).second) s.Fail("SkinType", "listed twice");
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
    content.gameStorage.krakenTexturePresets = std::move(presets);
}

}  // namespace game
