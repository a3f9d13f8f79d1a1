#include "app/render/ContentLooks.h"

#include "app/render/SceneRenderer.h"
#include "app/render/TextureSynth.h"
#include "app/ui/UiDrawer.h"

namespace app {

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
        uint32_t seed = 2166136261u;
        for (char c : t.id)
            seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
        recipe.seed = seed;
        renderer.SetTextureRecipe(t.id, recipe);
    }
    // The standings' place badges are drawn in their authored colours.
    for (const game::PlaceBadge& badge : content.ui.placeImages)
        drawer.SetSpriteColor(badge.sprite, badge.color);
}

}  // namespace app
