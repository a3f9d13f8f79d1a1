#pragma once

#include "game/content/Content.h"

namespace app {

class SceneRenderer;
class UiDrawer;

// Hands the content's texture recipes to the renderer (textures) and the UI drawer (icon tints).
void UseContentLooks(const game::Content& content, SceneRenderer& renderer, UiDrawer& drawer);

}  // namespace app
