/*
 * Draws the icon from formulas and writes it as a PNG. For each pixel RenderAppIcon takes a grid
 * of sample points, Shade colours a point by asking the shape functions whether it lies inside,
 * and the samples are averaged into one RGBA value. Shade paints back to front, so the order of
 * its layers decides what hides what.
 */
#include "app/platform/AppIcon.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>
#include <glm/glm.hpp>

namespace app {

namespace {

// Signed distances in icon units (the icon spans -1..1, y up); negative inside.
float RoundedSquare(glm::vec2 p, float half, float radius) {
    // With half 0.96 and radius 0.22 the point (0.96, 0) gives q = (0.22, -0.74), so the result is
    // 0.22 + 0 - 0.22 = 0: exactly on the edge.
    const glm::vec2 q = glm::abs(p) - glm::vec2(half - radius);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The sign is exact but the size is only an approximation of the distance, which is enough because
// Shade looks at the sign alone.
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    const glm::vec2 d = (p - centre) / radii;
    return (glm::length(d) - 1.0f) * std::min(radii.x, radii.y);
}

// A tentacle: a wavy band hanging from the head, thinning towards its tip.
float Tentacle(glm::vec2 p, float rootX, float lean) {
    constexpr float kTop = -0.05f, kBottom = -0.78f;
    if (p.y > kTop + 0.05f || p.y < kBottom - 0.08f) return 1.0f;
    // t runs from 0 at the root to 1 at the tip; it drives the lean, the wave and the thinning,
    // from a half-width of 0.075 down to 0.0225.
    const float t = std::clamp((kTop - p.y) / (kTop - kBottom), 0.0f, 1.0f);
    const float x = rootX + lean * t + 0.06f * std::sin(t * 7.0f + rootX * 9.0f);
    const float width = 0.075f * (1.0f - 0.7f * t);
    // Below kBottom a circle around the band's end rounds the tip. Above it this term is 0, so a
    // point inside the band gets 0 and not a negative distance; Shade must go on counting 0 as
    // inside.
    const float tip = p.y < kBottom ? glm::length(p - glm::vec2(x, kBottom)) - width : 0.0f;
    return std::max(std::abs(p.x - x) - width, tip);
}

struct Layer {
    float distance;
    glm::vec3 colour;
};

glm::vec4 Shade(glm::vec2 p) {
    glm::vec4 out(0.0f);
    // A layer that covers the point replaces the colour outright, with no blending; a point that
    // no layer covers stays fully transparent.
    auto over = [&out](const Layer& l) {
        if (l.distance > 0.0f) return;
        out = glm::vec4(l.colour, 1.0f);
    };
    // The sea: light from above.
    const float depth = (1.0f - p.y) * 0.5f;
    over({RoundedSquare(p, 0.96f, 0.22f),
          glm::mix(glm::vec3(0.10f, 0.55f, 0.80f), glm::vec3(0.02f, 0.12f, 0.30f), depth)});
    const glm::vec3 body(0.93f, 0.36f, 0.55f);
    const glm::vec3 shadow(0.70f, 0.20f, 0.42f);
    for (int i = 0; i < 6; ++i) {
        // Six roots spread evenly from -0.42 to 0.42. The lean grows with the root, so the outer
        // tentacles spread outwards; they are drawn before the head, which then hides their roots.
        const float root = -0.42f + 0.168f * static_cast<float>(i);
        over({Tentacle(p, root, root * 0.55f), i % 2 ? shadow : body});
    }
    over({Ellipse(p, {0.0f, 0.18f}, {0.52f, 0.50f}), body});
    // A highlight on the crown.
    over({Ellipse(p, {-0.18f, 0.45f}, {0.14f, 0.08f}), glm::vec3(0.98f, 0.62f, 0.75f)});
    for (float side : {-1.0f, 1.0f}) {
        over({Ellipse(p, {0.20f * side, 0.10f}, {0.13f, 0.15f}), glm::vec3(1.0f)});
        over({Ellipse(p, {0.22f * side, 0.08f}, {0.065f, 0.08f}), glm::vec3(0.08f, 0.06f, 0.15f)});
    }
    return out;
}

}  // namespace

std::vector<uint8_t> RenderAppIcon(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    // 4 x 4 samples a pixel, for smooth edges.
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 uv((static_cast<float>(x) + (sx + 0.5f) / kSamples) / size,
                                       (static_cast<float>(y) + (sy + 0.5f) / kSamples) / size);
                    // Image rows run downwards while the icon's y points up, so v is flipped: the
                    // top row lands near y = 1.
                    const glm::vec4 c = Shade({uv.x * 2.0f - 1.0f, 1.0f - uv.y * 2.0f});
                    // Colours are summed weighted by alpha and divided by it again below. If 8 of
                    // 16 samples hit, alpha is 0.5 and the colour keeps its full strength; a plain
                    // average would darken the edges.
                    sum += glm::vec4(glm::vec3(c) * c.w, c.w);
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            const glm::vec3 colour = sum.w > 0.0f ? glm::vec3(sum) / sum.w : glm::vec3(0.0f);
            uint8_t* px = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                   static_cast<size_t>(x)) *
                                  4];
            for (int i = 0; i < 3; ++i)
                px[i] = static_cast<uint8_t>(std::lround(std::clamp(colour[i], 0.0f, 1.0f) * 255));
            px[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.w, 0.0f, 1.0f) * 255));
        }
    }
    return pixels;
}

bool WriteAppIcon(const std::filesystem::path& file, int size, std::string& error) {
    const std::vector<uint8_t> pixels = RenderAppIcon(size);
    if (!stbi_write_png(file.string().c_str(), size, size, 4, pixels.data(), size * 4)) {
        error = "cannot write the icon " + file.string();
        return false;
    }
    return true;
}

}  // namespace app
