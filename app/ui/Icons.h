#pragma once

#include <string_view>

#include <glm/glm.hpp>

struct ImDrawList;

namespace app {

// Maps the unit square (u right, v up) onto a drawn item's four screen corners, so icons turn
// and stretch with their rect. Corners are ImGui pixels (y down): bottom-left, top-left,
// top-right, bottom-right.
struct IconFrame {
    glm::vec2 bl, tl, tr, br;
    glm::vec2 At(float u, float v) const { return bl + (br - bl) * u + (tl - bl) * v; }
    float width() const { return glm::length(br - bl); }
    float height() const { return glm::length(tl - bl); }
};

// Draws a sprite id as a procedural picture tinted by colour: icons for the words the id holds
// (coin, crown, star, heart, shield, speed, play, close, arrow, gear, sound, music, vibration,
// store, lock, kraken, circle, ...), else a rounded rectangle. Returns false when it drew the
// plain rectangle.
bool DrawSprite(ImDrawList& list, std::string_view sprite, const IconFrame& frame,
                glm::vec4 colour);

// A rounded rectangle over the frame, corner radius in pixels.
void DrawRoundedQuad(ImDrawList& list, const IconFrame& frame, float radius, unsigned colour);

}  // namespace app
