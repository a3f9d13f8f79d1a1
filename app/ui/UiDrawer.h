#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/SceneRenderer.h"
#include "app/ui/KrakenPortrait.h"
#include "app/ui/TextLayout.h"
#include "engine/ui/RichText.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class EventSystem;
class Text;
}  // namespace engine

namespace app {

// Draws the 2D layer over the 3D picture with Dear ImGui's draw lists: world labels, then the
// UI tree in the event system's draw order. Texts are DejaVu Sans (ImGui's own font when it is
// missing), laid out again only when they change, so a warm frame allocates nothing. Needs a
// current GL context for its whole life, and is the only ImGui context while it lives.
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
    // How a text of the last frame was laid out, or null if it was not drawn.
    const TextLayout* LaidOut(const engine::Text& text) const;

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
    // A text as last laid out, with what it was laid out from; laid out again only when one of
    // those differs. One per text or world label on the screen, forgotten a while after it left.
    struct CachedText {
        std::string source;
        bool rich = false;
        bool ellipsis = false;
        float fontSize = 0.0f;
        float scale = 0.0f;
        float maxWidth = 0.0f;
        glm::vec4 colour{0.0f};
        bool built = false;
        std::vector<engine::TextRun> runs;  // a world label's, parsed from source
        TextLayout layout;
        uint64_t usedFrame = 0;
    };

    void DrawLabels(ImDrawList& list, const std::vector<SceneRenderer::ScreenLabel>& labels);
    void DrawUi(ImDrawList& list, engine::EventSystem& ui, int width, int height);
    const TextLayout& LabelLayout(const SceneRenderer::ScreenLabel& label, float size);
    const TextLayout& TextItemLayout(const engine::Text& text, glm::vec4 colour, float scale,
                                     float width);
    void ForgetUnusedTexts();

    std::unordered_map<std::string, glm::vec4> spriteColors_;
    std::unordered_map<std::string, KrakenPortrait> portraits_;
    // Keyed by the label's text storage and by the Text; the key only finds the entry, what it
    // shows depends on the entry's sources alone.
    using TextCache = std::unordered_map<const void*, CachedText>;
    TextCache labelTexts_;
    TextCache uiTexts_;
    // Entries forgotten, kept with their strings' and layouts' room for the next text to come
    // into view: one leaving and another arriving allocate nothing.
    std::vector<TextCache::node_type> spareTexts_;
    CachedText& Cached(TextCache& cache, const void* key);
    uint64_t frame_ = 0;
    ImFont* font_ = nullptr;
    ImFont* bold_ = nullptr;
    int drawCalls_ = 0;
};

}  // namespace app
