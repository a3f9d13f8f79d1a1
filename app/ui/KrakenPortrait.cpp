/*
 * Paints a kraken's portrait out of ellipses, polygons and strokes in an ImGui draw list.
 * DrawKrakenPortrait works from back to front: water, tentacles, head, pattern, eyes, accessory,
 * with each layer covering the ones before it. They all draw through one Painter, which maps
 * unit-square points to the screen and multiplies each colour by the tint. PatternNamed and
 * AccessoryOfMesh turn text into the enum values that select the pattern and the accessory.
 */
#include "app/ui/KrakenPortrait.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include <imgui.h>

#include "app/ui/PointList.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

// Paints in the unit square of one frame, every colour times one tint.
class Painter {
public:
    Painter(ImDrawList& list, const IconFrame& frame, glm::vec4 tint)
        : list_(list), f_(frame), tint_(tint) {}

    // The shape's alpha is multiplied by the tint's, so ink of 0.85 under a half-transparent tint
    // ends at 0.425.
    unsigned Colour(glm::vec3 c, float alpha = 1.0f) const {
        const glm::vec4 t = glm::vec4(c, alpha) * tint_;
        return ImGui::ColorConvertFloat4ToU32(
            ImVec4(std::clamp(t.x, 0.0f, 1.0f), std::clamp(t.y, 0.0f, 1.0f),
                   std::clamp(t.z, 0.0f, 1.0f), std::clamp(t.w, 0.0f, 1.0f)));
    }
    ImVec2 P(glm::vec2 p) const {
        const glm::vec2 s = f_.At(p.x, p.y);
        return {s.x, s.y};
    }
    // Stroke thickness is a share of this shorter side, so lines keep an even width when the frame
    // is stretched.
    float Unit() const { return std::min(f_.width(), f_.height()); }

    // A convex outline of unit-square points.
    void Fill(std::span<const glm::vec2> pts, unsigned colour) {
        Path(pts);
        list_.PathFillConvex(colour);
    }
    // Lets callers write the points in braces. The span views the list, which lives until the call
    // ends.
    void Fill(std::initializer_list<glm::vec2> pts, unsigned colour) {
        Fill(std::span<const glm::vec2>(pts.begin(), pts.size()), colour);
    }
    // The last argument is the number of corners: the suckers make do with 10, the head takes 48.
    void Ellipse(glm::vec2 c, glm::vec2 r, unsigned colour, int n = 36) {
        Fill(EllipsePoints(c, r, n), colour);
    }
    void Stroke(std::span<const glm::vec2> pts, float thickness, unsigned colour,
                bool closed = false) {
        Path(pts);
        list_.PathStroke(colour, closed ? ImDrawFlags_Closed : 0, thickness * Unit());
    }
    void Stroke(std::initializer_list<glm::vec2> pts, float thickness, unsigned colour) {
        Stroke(std::span<const glm::vec2>(pts.begin(), pts.size()), thickness, colour);
    }

    // Public and static so that callers can also stroke an ellipse's outline, as the rings and the
    // glasses do. The first point is not repeated at the end, so such a stroke must be closed.
    static PointList<64> EllipsePoints(glm::vec2 c, glm::vec2 r, int n) {
        PointList<64> pts;
        for (int i = 0; i < n; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * kPi;
            pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
        return pts;
    }

private:
    // The points on the screen, in the draw list's own path (which keeps its room).
    void Path(std::span<const glm::vec2> pts) {
        // Whatever an earlier shape left in the path would otherwise be joined to this one.
        list_.PathClear();
        for (const glm::vec2& p : pts)
            list_.PathLineTo(P(p));
    }

    // Held by reference, so a Painter must not outlive the draw list it was given.
    ImDrawList& list_;
    IconFrame f_;
    glm::vec4 tint_;
};

// The head: an egg, wider at the eyes than at the crown.
constexpr glm::vec2 kHead{0.5f, 0.56f};
// The head spans 0.23 to 0.77 across and 0.26 to 0.86 up. OnHead, the gradient and the spikes
// follow these two constants, but the eyes, glasses, horns, armour, crest and hat use numbers of
// their own and have to be moved by hand.
constexpr glm::vec2 kHeadRadius{0.27f, 0.3f};

// Whether a point lies on the head (for patterns kept inside it).
bool OnHead(glm::vec2 p, float margin) {
    // Scales the ellipse, shrunk by the margin, to a unit circle. With a margin of 0.04 the point
    // (0.5, 0.8) becomes (0, 0.92) and lies inside. The margin must stay below 0.27, the smaller
    // radius, or the division breaks down.
    const glm::vec2 d = (p - kHead) / (kHeadRadius - glm::vec2(margin));
    return glm::dot(d, d) <= 1.0f;
}

void DrawTentacles(Painter& p, glm::vec3 body) {
    const unsigned arm = p.Colour(body * 0.78f);
    const unsigned sucker = p.Colour(glm::mix(body, glm::vec3(1.0f), 0.55f));
    // Six arms whose roots run from 0.3 to 0.7. They start at v 0.36, within the head's ellipse,
    // so the head painted later hides the roots.
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        const float x0 = 0.3f + 0.4f * t;
        // From -0.5 for the left arm to 0.5 for the right one, which makes the arms spread as they
        // go down.
        const float side = t - 0.5f;
        PointList<16> curve;
        for (int k = 0; k <= 8; ++k) {
            const float s = static_cast<float>(k) / 8.0f;
            // The leftmost arm moves from 0.3 to 0.025 by its tip. The sine adds a wiggle, and t
            // in its phase keeps neighbouring arms from curling alike.
            curve.push_back({x0 + side * 0.55f * s + 0.04f * std::sin(s * kPi * 2.0f + t * 5.0f),
                             0.36f - 0.28f * s});
        }
        p.Stroke(curve, 0.075f, arm);
        // Suckers sit on points 2, 4 and 6 of the nine, leaving the root and the tip bare.
        for (int k = 2; k <= 6; k += 2)
            p.Ellipse(curve[static_cast<size_t>(k)], glm::vec2(0.014f), sucker, 10);
    }
}

void DrawPattern(Painter& p, const KrakenPortrait& look) {
    // A little see-through, so the body colour still shows in the marks.
    const unsigned ink = p.Colour(look.accent, 0.85f);
    using P = KrakenPortrait::Pattern;
    switch (look.pattern) {
        case P::Plain:
            break;
        case P::Spots:
            // These places lie well inside the head, so they need no OnHead test.
            for (const glm::vec2 s :
                 {glm::vec2(0.38f, 0.74f), glm::vec2(0.56f, 0.8f), glm::vec2(0.66f, 0.68f),
                  glm::vec2(0.46f, 0.64f), glm::vec2(0.31f, 0.6f), glm::vec2(0.7f, 0.52f)})
                p.Ellipse(s, glm::vec2(0.035f), ink, 16);
            break;
        case P::Stripes:
            for (int i = 0; i < 3; ++i) {
                const float y = 0.66f + 0.07f * static_cast<float>(i);
                PointList<16> band;
                for (int k = 0; k <= 10; ++k) {
                    const float x = 0.25f + 0.5f * static_cast<float>(k) / 10.0f;
                    const glm::vec2 at(x, y + 0.02f * std::sin(x * 12.0f));
                    // Points off the head are dropped, which trims each band to the head's width.
                    // The margin of 0.025 exceeds half the stroke, 0.0175, so the thickness stays
                    // inside as well.
                    if (OnHead(at, 0.025f)) band.push_back(at);
                }
                // One point makes no line.
                if (band.size() > 1) p.Stroke(band, 0.035f, ink);
            }
            break;
        case P::Rings:
            for (const glm::vec2 s :
                 {glm::vec2(0.4f, 0.75f), glm::vec2(0.61f, 0.74f), glm::vec2(0.5f, 0.64f)}) {
                // The final argument closes the outline, joining point 19 back to point 0.
                p.Stroke(Painter::EllipsePoints(s, glm::vec2(0.05f), 20), 0.018f, ink, true);
                p.Ellipse(s, glm::vec2(0.015f), ink, 10);
            }
            break;
        case P::Scales:
            // Rows go from the crown down, and the odd one is shifted by half a column so the
            // scales interlock like bricks.
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 5; ++col) {
                    const glm::vec2 c(
                        0.3f + 0.1f * static_cast<float>(col) + (row % 2 ? 0.05f : 0.0f),
                        0.8f - 0.07f * static_cast<float>(row));
                    if (!OnHead(c, 0.04f)) continue;
                    PointList<8> arc;
                    for (int k = 0; k <= 6; ++k) {
                        // From half a turn to a full one, which is the lower half of the circle
                        // with v up, so each scale sags.
                        const float a = kPi + kPi * static_cast<float>(k) / 6.0f;
                        arc.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * 0.045f);
                    }
                    p.Stroke(arc, 0.014f, ink);
                }
            }
            break;
        case P::Gradient:
            // A darker crown that fades towards the eyes.
            for (int i = 0; i < 4; ++i) {
                const float k = static_cast<float>(i) / 4.0f;
                // The ellipses shrink and climb while their thin colour adds up. Where all four
                // overlap, the accent covers 1 - 0.78^4, about 63%, under an opaque tint.
                p.Ellipse(kHead + glm::vec2(0, 0.1f + 0.04f * k),
                          glm::vec2(0.2f - 0.04f * k, 0.16f - 0.03f * k),
                          p.Colour(look.accent, 0.22f), 30);
            }
            break;
    }
}

void DrawEyes(Painter& p) {
    // The pupil and the glint are shifted the same way in both eyes rather than mirrored, so the
    // two look in one direction.
    for (const float x : {0.41f, 0.59f}) {
        p.Ellipse({x, 0.5f}, {0.062f, 0.07f}, p.Colour(glm::vec3(1.0f)), 24);
        p.Ellipse({x + 0.008f, 0.49f}, {0.032f, 0.04f}, p.Colour(glm::vec3(0.08f, 0.08f, 0.12f)),
                  20);
        p.Ellipse({x - 0.006f, 0.51f}, glm::vec2(0.011f), p.Colour(glm::vec3(1.0f)), 10);
    }
}

void DrawAccessory(Painter& p, const KrakenPortrait& look) {
    using A = KrakenPortrait::Accessory;
    // Used by the spikes, the armour and the crest. The glasses, the horns and the hat have fixed
    // colours.
    const glm::vec3 c = look.accessoryColor;
    switch (look.accessory) {
        case A::None:
            break;
        case A::Glasses: {
            const unsigned frame = p.Colour(glm::vec3(0.05f));
            // The lenses share their centres with DrawEyes, so a change to the eyes belongs here
            // too.
            for (const float x : {0.41f, 0.59f})
                p.Stroke(Painter::EllipsePoints({x, 0.5f}, {0.085f, 0.085f}, 24), 0.02f, frame,
                         true);
            // The bridge fills the gap between the lenses: 0.41 + 0.085 = 0.495 and 0.59 - 0.085 =
            // 0.505. The arms below start at the outer edges in the same way.
            p.Stroke({{0.495f, 0.51f}, {0.505f, 0.51f}}, 0.02f, frame);
            p.Stroke({{0.325f, 0.52f}, {0.26f, 0.55f}}, 0.02f, frame);
            p.Stroke({{0.675f, 0.52f}, {0.74f, 0.55f}}, 0.02f, frame);
            break;
        }
        case A::Spikes: {
            const unsigned spike = p.Colour(glm::mix(c, glm::vec3(1.0f), 0.25f));
            for (int i = 0; i < 5; ++i) {
                // Angles of 36, 63, 90, 117 and 144 degrees, even about the top of the head.
                const float a = kPi * (0.2f + 0.15f * static_cast<float>(i));
                const glm::vec2 dir(std::cos(a), std::sin(a));
                // At 92% of the radius the foot is sunk into the head and leaves no gap. The
                // middle spike runs from v 0.836 to 0.966.
                const glm::vec2 base = kHead + dir * kHeadRadius * 0.92f;
                const glm::vec2 side(-dir.y, dir.x);
                p.Fill({base + side * 0.04f, base + dir * 0.13f, base - side * 0.04f}, spike);
            }
            break;
        }
        case A::Horns: {
            const unsigned horn = p.Colour(glm::vec3(0.95f, 0.88f, 0.7f));
            // The sign mirrors one curve about the middle of the head.
            for (const float side : {-1.0f, 1.0f}) {
                PointList<16> curve;
                for (int k = 0; k <= 8; ++k) {
                    const float s = static_cast<float>(k) / 8.0f;
                    // The horn moves outward from 0.14 to 0.24. It rises quickly from 0.8, and
                    // then the cubic term bends the tip back down to 0.86.
                    curve.push_back({0.5f + side * (0.14f + 0.16f * s - 0.06f * s * s),
                                     0.8f + 0.14f * s - 0.02f * s * s * s * 4.0f});
                }
                // A stroke has a single thickness, so the taper is made of eight short ones, from
                // 0.072 at the root to 0.0195 at the tip.
                for (size_t k = 0; k + 1 < curve.size(); ++k) {
                    const float w = 0.06f * (1.0f - static_cast<float>(k) / 8.0f) + 0.012f;
                    p.Stroke({curve[k], curve[k + 1]}, w, horn);
                }
            }
            break;
        }
        case A::Armor: {
            const unsigned plate = p.Colour(glm::mix(c, glm::vec3(0.85f), 0.45f));
            const unsigned rim = p.Colour(glm::mix(c, glm::vec3(0.2f), 0.4f));
            // Three plates, each narrower than the one below. They are 0.05 high and 0.065 apart,
            // so a strip of 0.015 shows between them.
            for (int i = 0; i < 3; ++i) {
                const float y = 0.7f + 0.065f * static_cast<float>(i);
                const float half = 0.2f - 0.045f * static_cast<float>(i);
                p.Fill({{0.5f - half, y},
                        {0.5f - half * 0.9f, y + 0.05f},
                        {0.5f + half * 0.9f, y + 0.05f},
                        {0.5f + half, y}},
                       plate);
                p.Stroke({{0.5f - half, y}, {0.5f + half, y}}, 0.012f, rim);
            }
            // A visor over the eyes.
            p.Fill({{0.31f, 0.585f}, {0.33f, 0.625f}, {0.67f, 0.625f}, {0.69f, 0.585f}}, plate);
            break;
        }
        case A::Crest: {
            const unsigned fin = p.Colour(c);
            // The foot at 0.84 is below the head's top at 0.86, so the fin grows out of the head.
            p.Fill({{0.46f, 0.84f}, {0.5f, 0.99f}, {0.56f, 0.95f}, {0.56f, 0.84f}}, fin);
            break;
        }
        case A::Hat: {
            const unsigned felt = p.Colour(glm::vec3(0.15f, 0.12f, 0.1f));
            // The brim and the crown of the hat meet at 0.83. The red band comes last because it
            // lies over the crown.
            p.Fill({{0.28f, 0.8f}, {0.28f, 0.83f}, {0.72f, 0.83f}, {0.72f, 0.8f}}, felt);
            p.Fill({{0.38f, 0.83f}, {0.39f, 0.98f}, {0.61f, 0.98f}, {0.62f, 0.83f}}, felt);
            p.Fill({{0.38f, 0.84f}, {0.38f, 0.87f}, {0.62f, 0.87f}, {0.62f, 0.84f}},
                   p.Colour(glm::vec3(0.8f, 0.1f, 0.1f)));
            break;
        }
    }
}

}  // namespace

// The name must match exactly, capitals included; anything else, an empty name too, gives Plain.
KrakenPortrait::Pattern KrakenPortrait::PatternNamed(const std::string& name) {
    if (name == "spots") return Pattern::Spots;
    if (name == "stripes") return Pattern::Stripes;
    if (name == "rings") return Pattern::Rings;
    if (name == "scales") return Pattern::Scales;
    if (name == "gradient") return Pattern::Gradient;
    return Pattern::Plain;
}

KrakenPortrait::Accessory KrakenPortrait::AccessoryOfMesh(const std::string& mesh) {
    // The same words the mesh library reads in a skin object's id.
    const auto has = [&](const char* word) { return mesh.find(word) != std::string::npos; };
    // The words are sought anywhere in the id and the first hit wins, so "level_02_hat" gives
    // horns. "default" is tried last, and an id with none of the words gets no accessory.
    if (has("spikes") || has("level_01")) return Accessory::Spikes;
    if (has("horns") || has("level_02")) return Accessory::Horns;
    if (has("armor") || has("level_03")) return Accessory::Armor;
    if (has("crest")) return Accessory::Crest;
    if (has("hat")) return Accessory::Hat;
    if (has("glasses") || has("default")) return Accessory::Glasses;
    return Accessory::None;
}

void DrawKrakenPortrait(ImDrawList& list, const IconFrame& frame, const KrakenPortrait& look,
                        glm::vec4 tint) {
    Painter p(list, frame, tint);
    // Deep water behind it, lit from above.
    p.Ellipse({0.5f, 0.5f}, glm::vec2(0.5f),
              p.Colour(look.body * 0.22f + glm::vec3(0.02f, 0.05f, 0.1f)), 48);
    // Smaller, higher and brighter than the ellipse behind it, which makes the light seem to fall
    // from above.
    p.Ellipse({0.5f, 0.56f}, glm::vec2(0.42f),
              p.Colour(look.body * 0.32f + glm::vec3(0.03f, 0.07f, 0.13f)), 48);
    // Goes before the head, which has to cover the roots of the arms.
    DrawTentacles(p, look.body);
    p.Ellipse(kHead, kHeadRadius, p.Colour(look.body), 48);
    // A lighter cheek under the eyes and a sheen on the crown give the head its roundness.
    p.Ellipse(kHead + glm::vec2(0, -0.13f), {0.2f, 0.11f},
              p.Colour(glm::mix(look.body, glm::vec3(1.0f), 0.18f)), 30);
    // After the cheek and before the sheen, so the highlight shines over the pattern too.
    DrawPattern(p, look);
    p.Ellipse(kHead + glm::vec2(-0.1f, 0.17f), {0.06f, 0.035f}, p.Colour(glm::vec3(1.0f), 0.35f),
              16);
    DrawEyes(p);
    // Last, because the glasses must lie over the eyes and the hat over the head and its pattern.
    DrawAccessory(p, look);
}

}  // namespace app
