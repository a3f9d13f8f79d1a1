#pragma once

// What the mesh generators share: transforms by letter, the part styles, and the kraken-like
// parts (limbs, eyes) that krakens, crabs and bosses all grow.
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "app/render/MeshLibrary.h"

namespace app::meshes {

inline constexpr float kPi = 3.14159265358979f;

inline glm::mat4 T(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}
inline glm::mat4 S(float x, float y, float z) {
    return glm::scale(glm::mat4(1.0f), {x, y, z});
}
inline glm::mat4 S(float s) {
    return S(s, s, s);
}
inline glm::mat4 R(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}
inline const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

// Slot 2 is a fixed colour: the tint alone, neither material colour nor texture (eyes, teeth).
inline constexpr float kFixed = 2.0f;

inline void Style(MeshBuilder& b, glm::vec3 tint, float slot = 0.0f) {
    b.style = PartStyle{tint, slot, 0.0f, 0.0f};
}

// A limb from a root point curving outwards and down, then trailing back; graded sway.
void Tentacle(MeshBuilder& b, glm::vec3 root, float angle, float length, float radius, float phase,
              float droop = 1.0f);
// A pair of eyes on the front (+z) at height y.
void Eyes(MeshBuilder& b, float y, float z, float spread, float size);

// The kinds of each group, in the order the library lists them.
void AddKrakenKinds(std::vector<MeshKind>& kinds);
void AddPropKinds(std::vector<MeshKind>& kinds);
void AddWorldKinds(std::vector<MeshKind>& kinds);
void AddGameObjectKinds(std::vector<MeshKind>& kinds);

}  // namespace app::meshes
