#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/SceneRenderer.h"
#include "app/ui/KrakenPortrait.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class EventSystem;
}  // namespace engine

namespace app {

// Draws the 2D layer over the 3D picture with Dear ImGui's draw lists: world labels, then the
// UI tree in the event system's draw order. Texts are DejaVu Sans (ImGui's own font when it is
// missing). Needs a current GL context for its whole life.
class UiDrawer {
public:
    UiDrawer();
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    // One frame over a framebuffer of width × height pixels.
    void Draw(int width, int height, const std::vector<SceneRenderer::ScreenLabel>& labels,
              engine::EventSystem* ui);
    int drawCalls() const { return drawCalls_; }

    // The colour a sprite's picture is drawn in (times the image's colour), for sprites whose look
    // the content gives; others draw in the image's colour alone.
    void SetSpriteColor(const std::string& sprite, glm::vec4 color) {
        spriteColors_[sprite] = color;
    }

    // Draws the sprite as a portrait of a kraken in that look (store cards, standings icons).
    void SetPortrait(const std::string& sprite, const KrakenPortrait& look) {
        portraits_[sprite] = look;
    }

private:
    void DrawLabels(ImDrawList& list, const std::vector<SceneRenderer::ScreenLabel>& labels);
    void DrawUi(ImDrawList& list, engine::EventSystem& ui, int width, int height);

    std::unordered_map<std::string, glm::vec4> spriteColors_;
    std::unordered_map<std::string, KrakenPortrait> portraits_;
    ImFont* font_ = nullptr;
    ImFont* bold_ = nullptr;
    int drawCalls_ = 0;
};

}  // namespace app
