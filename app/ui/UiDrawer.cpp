/*
 * Draws world labels and the game's UI through ImGui's background draw list and hands the result
 * to OpenGL. Each frame steps a counter, draws the labels, then the UI items over them, and last
 * retires texts that have gone unused. Text layouts are cached between frames and stamped with the
 * counter, so an unchanged text is only looked up and drawn. Retired cache entries go to a spare
 * list and come back for new texts with their storage. UI coordinates have y up and ImGui's y
 * down, so corners and clips are flipped on the way in.
 */
#include "app/ui/UiDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "app/render/Gl.h"
#include "app/ui/Icons.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr float kAtlasPixels = 64.0f;
constexpr float kPi = 3.14159265358979f;

unsigned Colour(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
               std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w, 0.0f, 1.0f)));
}

ImFont* LoadFont(const char* path) {
    // Checked first because ImGui asserts on a font file it cannot open; null lets the constructor
    // fall back.
    if (!std::filesystem::exists(path)) return nullptr;
    // Latin, Cyrillic, punctuation, arrows, and the shapes that mark a kraken's threat.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x04FF, 0x2010,
                                      0x205E, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0};
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    // The range array is static because ImGui keeps the pointer, not a copy, until the atlas is
    // built.
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(path, kAtlasPixels, &config, kRanges);
}

// Entries not drawn for this many frames are dropped (a closed panel's texts, a dead bot's name).
constexpr uint64_t kForgetAfterFrames = 300;

}  // namespace

UiDrawer::UiDrawer() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui writes no settings or log file to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    font_ = LoadFont(ABYSS_FONT_PATH);
    bold_ = LoadFont(ABYSS_FONT_BOLD_PATH);
    // The order matters: the regular font is settled first, so the bold one can fall back to it.
    if (!font_) font_ = io.Fonts->AddFontDefault();
    if (!bold_) bold_ = font_;
    ImGui_ImplOpenGL3_Init(kImGuiShaderVersion);
    // Room for every text the screens hold at once (HUD, feed, standings, labels): a wave of
    // them leaving, as when a panel closes, then finds its place without growing the list.
    spareTexts_.reserve(512);
}

UiDrawer::~UiDrawer() {
    // The backend keeps its state in the ImGui context, so it has to shut down while the context
    // still exists.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

const TextLayout& UiDrawer::LabelLayout(const SceneRenderer::ScreenLabel& label, float size) {
    // The key is only the address of the label's characters, which may hold other text by the next
    // frame, so the text itself is compared below.
    CachedText& c = Cached(labelTexts_, label.text.data());
    c.usedFrame = frame_;
    const bool sourceChanged = !c.built || c.source != label.text;
    if (sourceChanged) {
        c.source.assign(label.text);
        // The runs stay in the entry, so a change of size or colour alone lays them out again
        // without parsing.
        engine::ParseRichText(c.source, c.runs);
    }
    if (sourceChanged || c.fontSize != size || c.colour != label.color) {
        c.fontSize = size;
        c.colour = label.color;
        c.built = true;
        // The huge width means a label breaks only at its own newlines.
        c.layout.Build(bold_, c.runs, size, label.color, 1.0f, 1e9f);
    }
    return c.layout;
}

const TextLayout& UiDrawer::TextItemLayout(const engine::Text& text, glm::vec4 colour, float scale,
                                           float width) {
    CachedText& c = Cached(uiTexts_, &text);
    c.usedFrame = frame_;
    // Everything the layout is built from has to be compared here: an input left out would keep
    // showing the old layout after it changed. It also covers a new Text that takes the address of
    // a dead one.
    if (c.built && c.source == text.text && c.rich == text.richText &&
        c.ellipsis == text.ellipsis && c.fontSize == text.fontSize && c.scale == scale &&
        c.maxWidth == width && c.colour == colour)
        return c.layout;
    c.source = text.text;
    c.rich = text.richText;
    c.ellipsis = text.ellipsis;
    c.fontSize = text.fontSize;
    c.scale = scale;
    c.maxWidth = width;
    c.colour = colour;
    c.built = true;
    // An ellipsized text is laid out on one line, then cut to the width.
    const float wrap = text.ellipsis ? 1e9f : width;
    if (text.richText) {
        c.layout.Build(bold_, text.runs(), text.fontSize, colour, scale, wrap);
    } else {
        c.layout.BuildPlain(bold_, text.text, text.fontSize, colour, scale, wrap);
    }
    if (text.ellipsis) c.layout.Ellipsize(bold_, width);
    return c.layout;
}

const TextLayout* UiDrawer::LaidOut(const engine::Text& text) const {
    // An entry outlives its last drawing by many frames, so finding one is not enough: it must
    // carry the current frame's stamp.
    const auto found = uiTexts_.find(&text);
    return found == uiTexts_.end() || found->second.usedFrame != frame_ ? nullptr
                                                                        : &found->second.layout;
}

UiDrawer::CachedText& UiDrawer::Cached(TextCache& cache, const void* key) {
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    if (spareTexts_.empty()) return cache[key];
    // Moving a map node reuses its allocation along with the strings and layout vectors inside, so
    // a new text can often be cached without touching the heap.
    TextCache::node_type node = std::move(spareTexts_.back());
    spareTexts_.pop_back();
    node.key() = key;
    node.mapped().built = false;  // laid out afresh from what it is asked to show
    return cache.insert(std::move(node)).position->second;
}

void UiDrawer::ForgetUnusedTexts() {
    for (TextCache* cache : {&labelTexts_, &uiTexts_}) {
        for (auto it = cache->begin(); it != cache->end();) {
            // An entry last used in frame 100 stays through frame 400 and goes in 401. The sum is
            // on this side because frame_ minus 300 would wrap around in the first frames.
            if (it->second.usedFrame + kForgetAfterFrames < frame_) {
                // The iterator steps on before extract takes its node out of the map.
                spareTexts_.push_back(cache->extract(it++));
            } else {
                ++it;
            }
        }
    }
}

void UiDrawer::DrawLabels(ImDrawList& list, const std::vector<SceneRenderer::ScreenLabel>& labels) {
    for (const SceneRenderer::ScreenLabel& label : labels) {
        const float size = std::min(label.pixelHeight, 80.0f);
        const TextLayout& layout = LabelLayout(label, size);
        // The label's position is the bottom centre of its text: the lines start one layout height
        // above it and each is centred on x.
        float y = label.position.y - layout.height();
        for (const TextLayout::Line& l : layout.lines()) {
            float x = label.position.x - l.width * 0.5f;
            for (const TextLayout::Piece& p : layout.pieces(l)) {
                // A dark outline keeps names readable over any background.
                const unsigned shadow =
                    IM_COL32(0, 0, 0, (p.colour >> IM_COL32_A_SHIFT & 0xFF) * 3 / 4);
                // The outline grows with the text: 3 pixels at size 50, and never under 1, which
                // holds below about size 17.
                const float o = std::max(1.0f, p.size * 0.06f);
                // The four diagonal copies go in first so that the coloured text lands on top of
                // them.
                for (const ImVec2 d : {ImVec2(o, o), ImVec2(-o, o), ImVec2(o, -o), ImVec2(-o, -o)})
                    list.AddText(bold_, p.size, ImVec2(x + d.x, y + d.y), shadow, layout.begin(p),
                                 layout.end(p));
                list.AddText(bold_, p.size, ImVec2(x, y), p.colour, layout.begin(p), layout.end(p));
                x += p.width;
            }
            y += l.height;
        }
    }
}

void UiDrawer::DrawUi(ImDrawList& list, engine::EventSystem& ui, int width, int height) {
    const float h = static_cast<float>(height);
    const float screenWidth = static_cast<float>(width);
    // On a screen 600 high, a point 50 above the bottom lands at 550 from the top.
    const auto flip = [h](glm::vec2 p) { return glm::vec2(p.x, h - p.y); };
    for (const engine::UIDrawItem& item : ui.BuildDrawList()) {
        // A text skipped here, or clipped to nothing below, is not laid out, so LaidOut gives null
        // for it this frame.
        if (item.color.w <= 0.003f) continue;
        if (item.clipped) {
            // The flip swaps top and bottom, so the clip's max y makes the upper left corner and
            // its min y the lower right one.
            const glm::vec2 a = flip({item.clip.min.x, item.clip.max.y});
            const glm::vec2 b = flip({item.clip.max.x, item.clip.min.y});
            // This leaves before the push, so the pop at the end of the loop matches a push made
            // for the same item.
            if (b.x <= a.x || b.y <= a.y) continue;
            list.PushClipRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), true);
        }
        IconFrame frame{flip(item.corners[0]), flip(item.corners[1]), flip(item.corners[2]),
                        flip(item.corners[3])};
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            const float fill =
                image->type == engine::ImageType::Filled ? image->clampedFillAmount() : 1.0f;
            if (fill > 0.0f) {
                // The cut is made on a copy, since the radial fill and the square icon below
                // measure from the whole frame.
                IconFrame shown = frame;
                bool radial = false;
                if (fill < 1.0f) {
                    switch (image->fillMethod) {
                        case engine::FillMethod::Horizontal:
                            // Origin 0 keeps the left edge and any other keeps the right. At fill
                            // 0.25 on a rect 200 wide, the first shows 0 to 50 and the second 150
                            // to 200.
                            if (image->fillOrigin == 0) {
                                shown.br = shown.bl + (frame.br - frame.bl) * fill;
                                shown.tr = shown.tl + (frame.tr - frame.tl) * fill;
                            } else {
                                shown.bl = shown.br + (frame.bl - frame.br) * fill;
                                shown.tl = shown.tr + (frame.tl - frame.tr) * fill;
                            }
                            break;
                        case engine::FillMethod::Vertical:
                            // Origin 0 keeps the bottom edge and fills upwards; any other keeps
                            // the top edge and fills downwards.
                            if (image->fillOrigin == 0) {
                                shown.tl = shown.bl + (frame.tl - frame.bl) * fill;
                                shown.tr = shown.br + (frame.tr - frame.br) * fill;
                            } else {
                                shown.bl = shown.tl + (frame.bl - frame.tl) * fill;
                                shown.br = shown.tr + (frame.br - frame.tr) * fill;
                            }
                            break;
                        case engine::FillMethod::Radial360:
                            radial = true;
                            break;
                    }
                }
                if (radial) {
                    // A pie slice of the rect's inscribed ellipse, from the origin side.
                    const float start =
                        std::array<float, 4>{-0.5f, 0.0f, 0.5f,
                                             1.0f}[static_cast<size_t>(image->fillOrigin & 3)] *
                        kPi;
                    // Angles run counterclockwise because v points up in the frame, so clockwise
                    // is negative. Origins 0 to 3 start at the bottom, right, top and left; a
                    // clockwise quarter from origin 2 covers the top right.
                    const float sweep = fill * 2.0f * kPi * (image->fillClockwise ? -1.0f : 1.0f);
                    const glm::vec2 c = frame.At(0.5f, 0.5f);
                    // A full turn would take 48 slices, so half a turn takes 24; a tiny fill still
                    // gets 3.
                    const int steps = std::max(3, static_cast<int>(48 * fill));
                    // Without the fringe of each slice, which would show as seams.
                    const ImDrawListFlags flags = list.Flags;
                    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
                    for (int i = 0; i < steps; ++i) {
                        const float a0 =
                            start + sweep * static_cast<float>(i) / static_cast<float>(steps);
                        const float a1 =
                            start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
                        const glm::vec2 p0 =
                            frame.At(0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0));
                        const glm::vec2 p1 =
                            frame.At(0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1));
                        list.AddTriangleFilled(ImVec2(c.x, c.y), ImVec2(p0.x, p0.y),
                                               ImVec2(p1.x, p1.y), Colour(item.color));
                    }
                    // The list is shared with the items that follow, which need their smooth edges
                    // back.
                    list.Flags = flags;
                } else if (image->sprite.empty() || item.rect.width() >= 0.98f * screenWidth) {
                    // No picture, or one spanning the screen (a backdrop, a dimmer): square.
                    list.AddQuadFilled(ImVec2(shown.bl.x, shown.bl.y),
                                       ImVec2(shown.tl.x, shown.tl.y),
                                       ImVec2(shown.tr.x, shown.tr.y),
                                       ImVec2(shown.br.x, shown.br.y), Colour(item.color));
                } else {
                    // Only for a full image: the square is taken from the whole frame and would
                    // undo a partial fill's cut.
                    if (image->preserveAspect && fill >= 1.0f) {
                        // Icons are square: centre a square in the rect.
                        const float w = frame.width(), hh = frame.height();
                        // A rect of 200 by 100 gives a side of 100, so du is 0.25 and dv 0: the
                        // icon spans the middle half of the width. The small floor keeps an empty
                        // rect from dividing by zero.
                        const float s = std::min(w, hh);
                        const float du = (1.0f - s / std::max(w, 1e-3f)) * 0.5f;
                        const float dv = (1.0f - s / std::max(hh, 1e-3f)) * 0.5f;
                        shown = IconFrame{frame.At(du, dv), frame.At(du, 1 - dv),
                                          frame.At(1 - du, 1 - dv), frame.At(1 - du, dv)};
                    }
                    auto tint = spriteColors_.find(image->sprite);
                    auto portrait = portraits_.find(image->sprite);
                    // A portrait wins over a sprite colour: a sprite in both maps is drawn with
                    // the item's colour alone.
                    if (portrait != portraits_.end()) {
                        DrawKrakenPortrait(list, shown, portrait->second, item.color);
                    } else {
                        DrawSprite(
                            list, image->sprite, shown,
                            tint != spriteColors_.end() ? item.color * tint->second : item.color);
                    }
                }
            }
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            const glm::vec2 tl = frame.tl;
            const float width = frame.width();
            const float boxHeight = frame.height();
            const TextLayout& layout = TextItemLayout(*text, item.color, item.pixelScale, width);
            const glm::vec2 anchor = engine::AnchorFraction(text->alignment);
            // The anchor's y counts from the bottom, hence the 1 minus. A layout 40 high in a box
            // of 100 starts 0, 30 or 60 down for an anchor of 1, 0.5 or 0.
            float y = tl.y + (boxHeight - layout.height()) * (1.0f - anchor.y);
            for (const TextLayout::Line& l : layout.lines()) {
                float x = tl.x + (width - l.width) * anchor.x;
                for (const TextLayout::Piece& p : layout.pieces(l)) {
                    // Smaller pieces are lowered to sit near the baseline of the tallest: a 20
                    // pixel piece in a 40 pixel line moves down by 16.
                    list.AddText(bold_, p.size, ImVec2(x, y + (l.height - p.size) * 0.8f), p.colour,
                                 layout.begin(p), layout.end(p));
                    x += p.width;
                }
                y += l.height;
            }
        }
        if (item.clipped) list.PopClipRect();
    }
}

void UiDrawer::Draw(int width, int height, const std::vector<SceneRenderer::ScreenLabel>& labels,
                    engine::EventSystem* ui) {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui reads the display size in NewFrame, so it has to be set before that call.
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // Stepped before any text is drawn, so layouts used now carry this number, and LaidOut can
    // still match it until the next Draw.
    ++frame_;
    // Both go into the same list, where later shapes cover earlier ones, so the UI hides the
    // labels behind it.
    DrawLabels(list, labels);
    if (ui) DrawUi(list, *ui, width, height);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    // Counts the commands in ImGui's lists, which are complete only after Render.
    drawCalls_ = 0;
    for (int i = 0; i < data->CmdListsCount; ++i)
        drawCalls_ += data->CmdLists[i]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // Runs last, when every text drawn in this frame already has its new stamp.
    ForgetUnusedTexts();
}

}  // namespace app
