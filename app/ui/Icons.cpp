/*
 * Draws small vector pictures into an ImGui draw list, choosing each by words found in a sprite
 * id. Shapes are given in the unit square (v up), and IconFrame places them on the screen, so a
 * picture turns and stretches with its item. DrawSprite tries the words from top to bottom and the
 * first match wins, which makes the order of the tests part of the behaviour. Fan fills outlines
 * with dents, Convex fills the rest, and Ring and Line scale their thickness by the frame's
 * shorter side. An id that matches nothing becomes a rounded panel.
 */
#include "app/ui/Icons.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>

#include <imgui.h>

#include "app/ui/PointList.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

ImVec2 V(glm::vec2 p) {
    return {p.x, p.y};
}

// Components outside 0 to 1 are clamped before packing, so a tint brighter than 1 ends at full.
unsigned Colour(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
               std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w, 0.0f, 1.0f)));
}

// Alpha is left alone, so a darker shade is no more see-through: at 0.7 a channel of 0.8 becomes
// 0.56.
glm::vec4 Shade(glm::vec4 c, float k) {
    return {c.x * k, c.y * k, c.z * k, c.w};
}

// A filled shape given in unit-square points around a centre point (a fan, so star-shaped
// outlines fill right).
void Fan(ImDrawList& list, const IconFrame& f, glm::vec2 centre, std::span<const glm::vec2> pts,
         unsigned colour) {
    // Each triangle's own anti-aliased fringe would show as seams inside the shape.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    const glm::vec2 c = f.At(centre.x, centre.y);
    // Each triangle joins the centre to one edge of the outline, so the centre has to see the
    // whole outline directly for the fill to be right.
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec2 a = f.At(pts[i].x, pts[i].y);
        // The remainder wraps the last point back to point 0 and closes the shape.
        const glm::vec2 b = f.At(pts[(i + 1) % pts.size()].x, pts[(i + 1) % pts.size()].y);
        list.AddTriangleFilled(V(c), V(a), V(b), colour);
    }
    // The list belongs to the caller, and shapes drawn after this one still need their smooth
    // edges.
    list.Flags = flags;
}

// Lets callers write the points in braces. The span only views the list, which lives until the
// call ends.
void Fan(ImDrawList& list, const IconFrame& f, glm::vec2 centre,
         std::initializer_list<glm::vec2> pts, unsigned colour) {
    Fan(list, f, centre, std::span<const glm::vec2>(pts.begin(), pts.size()), colour);
}

// The outline's points on the screen, in the draw list's own path (which keeps its room from
// frame to frame).
void PathOf(ImDrawList& list, const IconFrame& f, std::span<const glm::vec2> pts) {
    // Points left in the path by an earlier shape would otherwise join this outline.
    list.PathClear();
    for (const glm::vec2& p : pts)
        list.PathLineTo(V(f.At(p.x, p.y)));
}

// A convex outline in one piece, with a smooth edge.
void Convex(ImDrawList& list, const IconFrame& f, std::span<const glm::vec2> pts, unsigned colour) {
    PathOf(list, f, pts);
    list.PathFillConvex(colour);
}

using Outline = PointList<64>;

// Point i stands at i/n of a turn, so with 32 points number 8 is straight above the centre. The
// list stops one step short of its start, because fills and closed strokes join the last point to
// the first themselves.
Outline Circle(glm::vec2 c, float r, int n = 32) {
    Outline pts;
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * kPi;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

void Disc(ImDrawList& list, const IconFrame& f, glm::vec2 c, float r, unsigned colour) {
    Convex(list, f, Circle(c, r, 40), colour);
}

// The stroke is centred on the radius: on a square frame, 0.28 with thickness 0.05 covers 0.255 to
// 0.305.
void Ring(ImDrawList& list, const IconFrame& f, glm::vec2 c, float r, float thickness,
          unsigned colour) {
    PathOf(list, f, Circle(c, r, 40));
    // The shorter side sets the thickness, so 0.05 on a 200 by 100 frame gives 5 pixels all round,
    // while the outline itself stretches to an ellipse.
    list.PathStroke(colour, ImDrawFlags_Closed, thickness * std::min(f.width(), f.height()));
}

void Line(ImDrawList& list, const IconFrame& f, glm::vec2 a, glm::vec2 b, float thickness,
          unsigned colour) {
    list.AddLine(V(f.At(a.x, a.y)), V(f.At(b.x, b.y)), colour,
                 thickness * std::min(f.width(), f.height()));
}

// Outer and inner points alternate, starting with an outer one at 90 degrees so that a tip points
// up. Five points make ten corners, 36 degrees apart.
Outline Star(glm::vec2 c, float outer, float inner, int points) {
    Outline pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            kPi * 0.5f + static_cast<float>(i) / static_cast<float>(points * 2) * 2.0f * kPi;
        const float r = i % 2 ? inner : outer;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// Whether the id holds the (lower-case) word, in any case.
bool Has(std::string_view id, std::string_view word) {
    // Finds the word inside longer ones too, so "ring" is found in "String". Only the id is
    // lowered, so a word with a capital would not match.
    return std::search(id.begin(), id.end(), word.begin(), word.end(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold for bytes
               // above 127.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != id.end();
}

}  // namespace

void DrawRoundedQuad(ImDrawList& list, const IconFrame& f, float radius, unsigned colour) {
    // The floor keeps the divisions below away from zero when the frame has collapsed.
    const float w = std::max(f.width(), 1e-3f), h = std::max(f.height(), 1e-3f);
    // No more than half of either side, or the corners would overlap: 50 on a 200 by 60 frame
    // becomes 30.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    // Too small for a curve to show, so a plain quad does. A radius of 0 comes here as well.
    if (r < 0.75f) {
        list.AddQuadFilled(V(f.bl), V(f.tl), V(f.tr), V(f.br), colour);
        return;
    }
    // The pixel radius becomes separate shares of width and height, which keeps corners round on a
    // stretched frame: 10 on 200 by 50 gives 0.05 and 0.2.
    const float ru = r / w, rv = r / h;
    // Four corners of seven points each.
    PointList<28> pts;
    // Top right, top left, bottom left, bottom right. The order must follow the angle below, where
    // corner n sweeps from n to n + 1 quarter turns.
    const glm::vec2 centres[4] = {{1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}, {1 - ru, rv}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 6; ++i) {
            const float a =
                (static_cast<float>(corner) + static_cast<float>(i) / 6.0f) * kPi * 0.5f;
            pts.push_back(centres[corner] + glm::vec2(std::cos(a) * ru, std::sin(a) * rv));
        }
    }
    Convex(list, f, pts, colour);
}

bool DrawSprite(ImDrawList& list, std::string_view sprite, const IconFrame& f, glm::vec4 colour) {
    const std::string_view id = sprite;
    // The colours derived here all carry the tint's alpha, so a picture fades as a whole.
    const unsigned main = Colour(colour);
    const unsigned dark = Colour(Shade(colour, 0.7f));
    // Goes 45% of the way to white: a channel of 0.2 becomes 0.56.
    const unsigned light =
        Colour(glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), 0.45f), colour.w));
    const unsigned ink = Colour(glm::vec4(0.1f, 0.1f, 0.15f, colour.w));
    const unsigned white = Colour(glm::vec4(1.0f, 1.0f, 1.0f, colour.w));
    const glm::vec2 c(0.5f, 0.5f);

    // Tested before the other words, so a marker id that also holds "arrow" or "star" stays a
    // marker.
    if (Has(id, "marker")) {
        // The screen-edge markers: a dart pointing right (+u), which the marker's rotation
        // turns towards its bot, or a frame. A dark rim keeps either readable over bright sea.
        if (Has(id, "box")) {
            DrawRoundedQuad(list, f, 0.12f * f.width(), ink);
            // An inset of 0.12 leaves the dark quad showing as the rim. Building it from the outer
            // frame's own points makes it turn along.
            IconFrame inner{f.At(0.12f, 0.12f), f.At(0.12f, 0.88f), f.At(0.88f, 0.88f),
                            f.At(0.88f, 0.12f)};
            DrawRoundedQuad(list, inner, 0.08f * f.width(), main);
            return true;
        }
        const std::array<glm::vec2, 4> dart = {
            {{0.97f, 0.5f}, {0.12f, 0.94f}, {0.36f, 0.5f}, {0.12f, 0.06f}}};
        // The same dart grown by 14% about the centre. Its tip moves from 0.97 to about 1.036, a
        // little outside the unit square.
        PointList<4> rim;
        for (const glm::vec2& p : dart)
            rim.push_back(c + (p - c) * 1.14f);
        Fan(list, f, c, rim, ink);
        Fan(list, f, c, dart, main);
        // Covers part of the upper half, so the dart looks lit from one side.
        Fan(list, f, {0.55f, 0.5f}, {{0.9f, 0.5f}, {0.3f, 0.78f}, {0.45f, 0.5f}}, light);
        return true;
    }
    if (Has(id, "coin") || Has(id, "money")) {
        Disc(list, f, c, 0.48f, Colour(glm::vec4(0.85f, 0.6f, 0.1f, colour.w)));
        // The face is multiplied by the tint while the rim and the inner ring keep their gold. The
        // factor's alpha is 1 because the tint's alpha is already in the first colour.
        Disc(list, f, c, 0.4f,
             Colour(glm::vec4(1.0f, 0.82f, 0.2f, colour.w) * glm::vec4(glm::vec3(colour), 1)));
        Ring(list, f, c, 0.28f, 0.05f, Colour(glm::vec4(0.85f, 0.6f, 0.1f, colour.w)));
        return true;
    }
    if (Has(id, "crown")) {
        Fan(list, f, {0.5f, 0.35f},
            {{0.1f, 0.2f},
             {0.9f, 0.2f},
             {0.95f, 0.8f},
             {0.7f, 0.5f},
             {0.5f, 0.9f},
             {0.3f, 0.5f},
             {0.05f, 0.8f}},
            main);
        Disc(list, f, {0.5f, 0.9f}, 0.06f, light);
        return true;
    }
    if (Has(id, "star")) {
        Fan(list, f, c, Star(c, 0.48f, 0.2f, 5), main);
        return true;
    }
    if (Has(id, "heart") || Has(id, "health") || Has(id, "life")) {
        Disc(list, f, {0.32f, 0.62f}, 0.22f, main);
        Disc(list, f, {0.68f, 0.62f}, 0.22f, main);
        // The two discs overlap between 0.46 and 0.54; this piece fills below them down to the
        // point.
        Fan(list, f, {0.5f, 0.45f}, {{0.11f, 0.55f}, {0.5f, 0.08f}, {0.89f, 0.55f}, {0.5f, 0.62f}},
            main);
        return true;
    }
    if (Has(id, "shield")) {
        Fan(list, f, {0.5f, 0.55f},
            {{0.12f, 0.85f},
             {0.5f, 0.95f},
             {0.88f, 0.85f},
             {0.85f, 0.45f},
             {0.5f, 0.05f},
             {0.15f, 0.45f}},
            main);
        // A lighter right half over the full outline gives the shield its fold.
        Fan(list, f, {0.5f, 0.55f}, {{0.5f, 0.85f}, {0.78f, 0.78f}, {0.75f, 0.45f}, {0.5f, 0.15f}},
            light);
        return true;
    }
    if (Has(id, "speed") || Has(id, "lightning") || Has(id, "bolt")) {
        Fan(list, f, {0.5f, 0.5f},
            {{0.6f, 0.95f},
             {0.25f, 0.45f},
             {0.48f, 0.45f},
             {0.4f, 0.05f},
             {0.75f, 0.58f},
             {0.52f, 0.58f}},
            main);
        return true;
    }
    if (Has(id, "play") || Has(id, "start")) {
        Fan(list, f, {0.45f, 0.5f}, {{0.25f, 0.1f}, {0.85f, 0.5f}, {0.25f, 0.9f}}, main);
        return true;
    }
    if (Has(id, "close") || Has(id, "cross") || Has(id, "cancel")) {
        Line(list, f, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.14f, main);
        Line(list, f, {0.2f, 0.8f}, {0.8f, 0.2f}, 0.14f, main);
        return true;
    }
    if (Has(id, "arrow") || Has(id, "pointer") || Has(id, "indicator") || Has(id, "back")) {
        // Points up (+v); the item's rotation turns it.
        const bool back = Has(id, "back");
        // "back" has its own picture, pointing left (-u), and wins over "arrow" when the id holds
        // both.
        if (back) {
            Fan(list, f, {0.45f, 0.5f},
                {{0.15f, 0.5f},
                 {0.55f, 0.9f},
                 {0.55f, 0.65f},
                 {0.9f, 0.65f},
                 {0.9f, 0.35f},
                 {0.55f, 0.35f},
                 {0.55f, 0.1f}},
                main);
        } else {
            Fan(list, f, {0.5f, 0.5f},
                {{0.5f, 0.95f},
                 {0.9f, 0.45f},
                 {0.65f, 0.45f},
                 {0.65f, 0.05f},
                 {0.35f, 0.05f},
                 {0.35f, 0.45f},
                 {0.1f, 0.45f}},
                main);
        }
        return true;
    }
    if (Has(id, "gear") || Has(id, "setting")) {
        // With the inner radius at 0.36, close to the outer 0.48, the star's tips become short
        // teeth. The dark disc stands for the hole.
        Fan(list, f, c, Star(c, 0.48f, 0.36f, 8), main);
        Disc(list, f, c, 0.16f, ink);
        return true;
    }
    if (Has(id, "music")) {
        Disc(list, f, {0.3f, 0.25f}, 0.13f, main);
        Disc(list, f, {0.72f, 0.33f}, 0.13f, main);
        // Each stem stands just inside its note's right edge (0.3 + 0.13 = 0.43 against 0.41), so
        // no gap opens between them.
        Line(list, f, {0.41f, 0.25f}, {0.41f, 0.85f}, 0.07f, main);
        Line(list, f, {0.83f, 0.33f}, {0.83f, 0.93f}, 0.07f, main);
        Line(list, f, {0.41f, 0.85f}, {0.83f, 0.93f}, 0.1f, main);
        return true;
    }
    if (Has(id, "sound") || Has(id, "audio") || Has(id, "volume")) {
        Fan(list, f, {0.3f, 0.5f},
            {{0.1f, 0.38f},
             {0.28f, 0.38f},
             {0.5f, 0.15f},
             {0.5f, 0.85f},
             {0.28f, 0.62f},
             {0.1f, 0.62f}},
            main);
        // Two sound waves: nine points from -0.9 to 0.9 radians, opening to the right. The stroke
        // is left open so the ends do not join.
        for (float r : {0.2f, 0.32f}) {
            list.PathClear();
            for (int i = -4; i <= 4; ++i) {
                const float a = static_cast<float>(i) / 4.0f * 0.9f;
                const glm::vec2 p = glm::vec2(0.5f, 0.5f) + glm::vec2(std::cos(a), std::sin(a)) * r;
                list.PathLineTo(V(f.At(p.x, p.y)));
            }
            list.PathStroke(main, 0, 0.06f * std::min(f.width(), f.height()));
        }
        return true;
    }
    if (Has(id, "vibra") || Has(id, "phone")) {
        DrawRoundedQuad(
            list, IconFrame{f.At(0.3f, 0.1f), f.At(0.3f, 0.9f), f.At(0.7f, 0.9f), f.At(0.7f, 0.1f)},
            0.08f * f.width(), main);
        // The radius of 0 takes the plain quad path in DrawRoundedQuad.
        DrawRoundedQuad(
            list,
            IconFrame{f.At(0.35f, 0.2f), f.At(0.35f, 0.8f), f.At(0.65f, 0.8f), f.At(0.65f, 0.2f)},
            0.0f, ink);
        for (float side : {0.18f, 0.82f})
            Line(list, f, {side, 0.35f}, {side, 0.65f}, 0.05f, main);
        return true;
    }
    if (Has(id, "store") || Has(id, "shop") || Has(id, "cart") || Has(id, "bag")) {
        Fan(list, f, {0.5f, 0.35f}, {{0.15f, 0.65f}, {0.85f, 0.65f}, {0.78f, 0.1f}, {0.22f, 0.1f}},
            main);
        // The ring's lower part merges with the bag in the same colour, and what stands above 0.65
        // reads as the handle.
        Ring(list, f, {0.5f, 0.68f}, 0.16f, 0.06f, main);
        return true;
    }
    if (Has(id, "lock")) {
        DrawRoundedQuad(
            list,
            IconFrame{f.At(0.2f, 0.1f), f.At(0.2f, 0.55f), f.At(0.8f, 0.55f), f.At(0.8f, 0.1f)},
            0.06f * f.width(), main);
        // The bottom of the ring lies inside the body, whose top is at 0.55, so just the shackle
        // shows.
        Ring(list, f, {0.5f, 0.6f}, 0.2f, 0.08f, main);
        Disc(list, f, {0.5f, 0.33f}, 0.07f, ink);
        return true;
    }
    if (Has(id, "kraken") || Has(id, "octopus") || Has(id, "skin") || Has(id, "avatar")) {
        // The legs lean left and right in turn and go down before the head, which covers where
        // they meet it.
        for (int i = 0; i < 5; ++i) {
            const float x = 0.18f + 0.16f * static_cast<float>(i);
            Line(list, f, {x, 0.45f}, {x + 0.04f * static_cast<float>(i % 2 ? 1 : -1), 0.1f}, 0.09f,
                 dark);
        }
        Disc(list, f, {0.5f, 0.58f}, 0.32f, main);
        Disc(list, f, {0.38f, 0.58f}, 0.09f, white);
        Disc(list, f, {0.62f, 0.58f}, 0.09f, white);
        Disc(list, f, {0.39f, 0.57f}, 0.045f, ink);
        Disc(list, f, {0.63f, 0.57f}, 0.045f, ink);
        return true;
    }
    // "handle" holds "hand" too, and must get past this test to reach the disc below.
    if (Has(id, "hand") && !Has(id, "handle")) {
        // A pointing hand: a raised finger over a fist, cuff at the wrist.
        DrawRoundedQuad(
            list,
            IconFrame{f.At(0.4f, 0.45f), f.At(0.4f, 0.95f), f.At(0.58f, 0.95f), f.At(0.58f, 0.45f)},
            0.09f * f.width(), main);
        DrawRoundedQuad(
            list,
            IconFrame{f.At(0.25f, 0.15f), f.At(0.25f, 0.6f), f.At(0.85f, 0.6f), f.At(0.85f, 0.15f)},
            0.14f * f.width(), main);
        for (float x : {0.6f, 0.72f})
            Line(list, f, {x, 0.52f}, {x, 0.4f}, 0.03f, dark);
        DrawRoundedQuad(
            list,
            IconFrame{f.At(0.3f, 0.02f), f.At(0.3f, 0.14f), f.At(0.8f, 0.14f), f.At(0.8f, 0.02f)},
            0.02f * f.width(), dark);
        return true;
    }
    // Has to stay ahead of the check mark, because "joystick" holds "tick".
    if (Has(id, "circle") || Has(id, "knob") || Has(id, "joystick") || Has(id, "handle") ||
        Has(id, "dot") || Has(id, "round")) {
        Disc(list, f, c, 0.5f, main);
        return true;
    }
    if (Has(id, "ring")) {
        Ring(list, f, c, 0.46f, 0.06f, main);
        return true;
    }
    if (Has(id, "check") || Has(id, "tick")) {
        Line(list, f, {0.15f, 0.5f}, {0.4f, 0.2f}, 0.14f, main);
        Line(list, f, {0.4f, 0.2f}, {0.88f, 0.8f}, 0.14f, main);
        return true;
    }
    if (Has(id, "gift") || Has(id, "chest") || Has(id, "reward")) {
        DrawRoundedQuad(
            list,
            IconFrame{f.At(0.12f, 0.1f), f.At(0.12f, 0.65f), f.At(0.88f, 0.65f), f.At(0.88f, 0.1f)},
            0.05f * f.width(), main);
        // Drawn after the box and overlapping its top from 0.6 to 0.65, so the lid sits on it. The
        // ribbon comes last to cross both.
        DrawRoundedQuad(
            list,
            IconFrame{f.At(0.05f, 0.6f), f.At(0.05f, 0.8f), f.At(0.95f, 0.8f), f.At(0.95f, 0.6f)},
            0.04f * f.width(), dark);
        Line(list, f, {0.5f, 0.1f}, {0.5f, 0.8f}, 0.1f, light);
        return true;
    }
    if (Has(id, "glow") || Has(id, "shine") || Has(id, "ray")) {
        // Twelve wedges, 30 degrees apart, at half the tint's alpha. The fan's centre is also its
        // first point, so two of its three triangles are empty and one draws the wedge.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) / 12.0f * 2.0f * kPi;
            const glm::vec2 d(std::cos(a), std::sin(a));
            Fan(list, f, c,
                {c, c + d * 0.5f + glm::vec2(-d.y, d.x) * 0.06f,
                 c + d * 0.5f - glm::vec2(-d.y, d.x) * 0.06f},
                Colour(glm::vec4(glm::vec3(colour), colour.w * 0.5f)));
        }
        return true;
    }
    // Plain panels: a rounded rectangle with a soft lighter top edge.
    const float radius = std::min(f.width(), f.height()) * 0.18f;
    // The corner is 18% of the shorter side up to 28 pixels: a 100 pixel panel gets 18, while a
    // 200 pixel one would get 36 and is held at 28.
    DrawRoundedQuad(list, f, std::min(radius, 28.0f), main);
    return false;
}

}  // namespace app
