/*
 * Passes authored looks to the two drawing sides: pattern recipes to the renderer, icon colours
 * and kraken portraits to the UI drawer. UseContentLooks splits the texture list by whether the
 * pattern is "icon", and UsePortraits then joins those icons to presets and store items by icon
 * id. The renderer's Preload comes last, because it builds pictures from the recipes it holds by
 * then.
 */
#include "app/render/ContentLooks.h"

#include <string>
#include <unordered_map>

#include "app/render/SceneRenderer.h"
#include "app/render/TextureSynth.h"
#include "app/ui/UiDrawer.h"

namespace app {

namespace {

// The first match in list order wins, so a later duplicate id is ignored. The pointer refers into
// content and lasts only as long as that list stands unchanged.
const game::TextureRecipe* FindTexture(const game::Content& content, const std::string& id) {
    for (const game::TextureRecipe& t : content.skins.textures) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

const game::SkinObjectContent* FindSkinObject(const game::Content& content, game::SkinType type) {
    for (const game::SkinObjectContent& s : content.skins.skinObjects) {
        if (s.SkinType == type) return &s;
    }
    return nullptr;
}

// Each icon of a look becomes a portrait of the kraken wearing it: the body as its first level's
// texture paints it, and what its skin object adds. Store cards and the standings draw these.
void UsePortraits(const game::Content& content, UiDrawer& drawer) {
    std::unordered_map<std::string, KrakenPortrait> portraits;
    for (const game::TextureRecipe& t : content.skins.textures) {
        if (t.pattern != "icon") continue;
        // This plain look in the icon's own colour stays in place when no preset with a known
        // level 1 texture claims the icon.
        KrakenPortrait look;
        look.body = glm::vec3(t.baseColor);
        look.accent = glm::vec3(t.baseColor) * 0.45f;
        look.pattern = KrakenPortrait::Pattern::Plain;
        portraits[t.id] = look;
    }
    const auto wear = [&](KrakenPortrait& look, game::SkinType type) {
        if (const game::SkinObjectContent* object = FindSkinObject(content, type)) {
            look.accessory = KrakenPortrait::AccessoryOfMesh(object->mesh);
            look.accessoryColor = glm::vec3(object->color);
        }
    };
    for (const game::KrakenTexturePreset& preset : content.gameStorage.KrakenTexturePresets()) {
        auto it = portraits.find(preset.SkinIcon);
        if (it == portraits.end()) continue;
        KrakenPortrait& look = it->second;
        for (const game::IterationTexture& level : preset.iterations) {
            if (level.IterationLevel != 1) continue;
            if (const game::TextureRecipe* body = FindTexture(content, level.Textures)) {
                look.body = glm::vec3(body->baseColor);
                look.accent = glm::vec3(body->accentColor);
                look.pattern = KrakenPortrait::PatternNamed(body->pattern);
            }
        }
        wear(look, preset.SkinType);
    }
    // Runs after the presets, so where both find a skin object for one icon, the store item's
    // accessory replaces the preset's.
    for (const game::ItemStore& item : content.storeStorage.items) {
        auto it = portraits.find(item.HeroIcon);
        if (it != portraits.end()) wear(it->second, item.SkinType);
    }
    for (const auto& [id, look] : portraits)
        drawer.SetPortrait(id, look);
}

}  // namespace

void UseContentLooks(const game::Content& content, SceneRenderer& renderer, UiDrawer& drawer) {
    for (const game::TextureRecipe& t : content.skins.textures) {
        if (t.pattern == "icon") {
            drawer.SetSpriteColor(t.id, t.baseColor);
            continue;
        }
        TextureRecipe recipe;
        recipe.pattern = PatternNamed(t.pattern);
        recipe.a = glm::vec3(t.baseColor);
        recipe.b = glm::vec3(t.accentColor);
        recipe.scale = t.scale;
        // FNV-1a over the bytes of the id, so a texture gets the same seed in every run. The cast
        // to unsigned char keeps bytes above 127 from being sign-extended into the upper bits.
        uint32_t seed = 2166136261u;
        for (char c : t.id)
            seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
        recipe.seed = seed;
        renderer.SetTextureRecipe(t.id, recipe);
    }
    UsePortraits(content, drawer);
    // The standings' place badges are drawn in their authored colours.
    for (const game::PlaceBadge& badge : content.ui.placeImages)
        drawer.SetSpriteColor(badge.sprite, badge.color);
    renderer.Preload();
}

}  // namespace app
