// The procedural meshes of the game, one generator per kind. Sizes are about a unit: a kraken's
// body spans about 2 units with its lowest point near y = 0, facing +z; props stand on y = 0.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "app/render/MeshLibrary.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

glm::mat4 T(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}
glm::mat4 S(float x, float y, float z) {
    return glm::scale(glm::mat4(1.0f), {x, y, z});
}
glm::mat4 S(float s) {
    return S(s, s, s);
}
glm::mat4 R(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}
const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

// Slot 2 is a fixed colour: the tint alone, neither material colour nor texture (eyes, teeth).
constexpr float kFixed = 2.0f;

void Style(MeshBuilder& b, glm::vec3 tint, float slot = 0.0f) {
    b.style = PartStyle{tint, slot, 0.0f, 0.0f};
}

// A limb from a root point curving outwards and down, then trailing back; graded sway.
void Tentacle(MeshBuilder& b, glm::vec3 root, float angle, float length, float radius, float phase,
              float droop = 1.0f) {
    std::vector<glm::vec3> points;
    std::vector<float> radii;
    const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
    const int n = MeshBuilder::Fine(8, 4);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        glm::vec3 p =
            root + out * (length * t) + glm::vec3(0, -droop * 0.6f * std::sin(t * kPi * 0.5f), 0);
        p.z -= length * 0.45f * t * t;  // trail behind the swimmer
        p.y += 0.25f * t * t * droop;   // tips curl up
        points.push_back(p);
        radii.push_back(radius * (1.0f - 0.85f * t));
    }
    b.style.swayWeight = 1.0f;
    b.style.swayPhase = phase;
    b.Tube(points, radii, 5, true);
    b.style.swayWeight = 0.0f;
    b.style.swayPhase = 0.0f;
}

void Eyes(MeshBuilder& b, float y, float z, float spread, float size) {
    for (float side : {-1.0f, 1.0f}) {
        Style(b, {0.97f, 0.97f, 0.95f}, kFixed);
        b.Sphere(T(side * spread, y, z) * S(size), 8, 12);
        Style(b, {0.05f, 0.05f, 0.08f}, kFixed);
        b.Sphere(T(side * spread * 1.05f, y + size * 0.05f, z + size * 0.7f) * S(size * 0.5f), 6,
                 10);
    }
}

struct KrakenShape {
    int tentacles = 8;
    float mantleHeight = 1.0f;
    float tentacleLength = 1.4f;
    int spikes = 0;
    bool fins = false;
    int horns = 0;
    float eyeSize = 0.2f;
};

MeshData Kraken(const KrakenShape& k) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Body: a round underside and the mantle rising behind the eyes.
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.75f, 0) * S(0.75f, 0.55f, 0.75f), 9, 14);
    b.style.slot = 1.0f;
    b.Sphere(T(0, 1.05f + 0.25f * k.mantleHeight, -0.25f) * R(-20, X) *
                 S(0.62f, 0.55f + 0.35f * k.mantleHeight, 0.6f),
             10, 14);
    // Lighter spots on the mantle.
    Style(b, glm::vec3(1.25f), 1.0f);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.6f;
        b.Sphere(T(std::sin(a) * 0.45f, 1.25f + 0.3f * k.mantleHeight + 0.12f * std::cos(a * 2.0f),
                   -0.35f + std::cos(a) * 0.3f) *
                     S(0.09f),
                 3, 5);
    }
    Style(b, glm::vec3(1.0f));
    for (int i = 0; i < k.tentacles; ++i) {
        const float angle =
            (static_cast<float>(i) + 0.5f) / static_cast<float>(k.tentacles) * 2.0f * kPi;
        const glm::vec3 root(std::sin(angle) * 0.5f, 0.45f, std::cos(angle) * 0.5f);
        Tentacle(b, root, angle, k.tentacleLength * (0.85f + 0.15f * std::cos(angle)), 0.17f,
                 static_cast<float>(i) * 0.9f);
    }
    Eyes(b, 1.0f, 0.55f, 0.3f, k.eyeSize);
    if (k.fins) {
        Style(b, glm::vec3(0.85f), 1.0f);
        for (float side : {-1.0f, 1.0f}) {
            b.style.swayWeight = 0.35f;
            b.style.swayPhase = side;
            b.Sphere(T(side * 0.62f, 1.5f, -0.35f) * R(side * 35, Z) * S(0.4f, 0.06f, 0.3f), 6, 10);
        }
        b.style.swayWeight = 0.0f;
    }
    Style(b, glm::vec3(0.8f), 1.0f);
    for (int i = 0; i < k.spikes; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(k.spikes);
        const float a = glm::mix(-1.2f, 1.0f, t);
        const glm::vec3 at(
            0, 1.05f + 0.25f * k.mantleHeight + std::cos(a) * (0.5f + 0.3f * k.mantleHeight),
            -0.25f + std::sin(a) * 0.55f);
        b.Cylinder(
            glm::translate(glm::mat4(1.0f), at) * R(glm::degrees(a), X) * S(0.12f, 0.35f, 0.12f),
            1.0f, 0.0f, 6);
    }
    Style(b, {0.95f, 0.9f, 0.75f}, kFixed);
    for (int i = 0; i < k.horns; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float row = static_cast<float>(i / 2);
        b.Cylinder(T(side * (0.35f + 0.12f * row), 1.55f + 0.3f * k.mantleHeight - 0.1f * row,
                     0.1f - 0.25f * row) *
                       R(side * -30, Z) * R(-20, X) * S(0.1f, 0.55f, 0.1f),
                   1.0f, 0.0f, 8);
    }
    return mesh;
}

MeshData KrakenBasic() {
    return Kraken({});
}
MeshData KrakenLevel456() {
    return Kraken({8, 1.3f, 1.55f, 0, true, 0, 0.21f});
}
MeshData KrakenLevel7() {
    return Kraken({10, 1.4f, 1.6f, 5, true, 0, 0.22f});
}
MeshData KrakenLevel8() {
    return Kraken({10, 1.5f, 1.7f, 7, true, 2, 0.22f});
}
MeshData KrakenLevel9() {
    return Kraken({12, 1.6f, 1.8f, 7, true, 4, 0.23f});
}
MeshData KrakenLevel10() {
    return Kraken({12, 1.8f, 1.9f, 9, true, 6, 0.25f});
}

// Skin objects: what a skin adds on top of the body.
MeshData SkinHorns() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, {0.95f, 0.88f, 0.7f}, kFixed);
    for (float side : {-1.0f, 1.0f})
        b.Cylinder(T(side * 0.35f, 1.7f, 0.0f) * R(side * -35, Z) * S(0.12f, 0.6f, 0.12f), 1.0f,
                   0.0f, 8);
    return mesh;
}
MeshData SkinCrest() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f), 1.0f);
    b.style.swayWeight = 0.3f;
    b.Sphere(T(0, 1.95f, -0.3f) * R(-15, X) * S(0.06f, 0.35f, 0.55f), 8, 12);
    return mesh;
}
MeshData SkinHat() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, {0.15f, 0.12f, 0.1f}, kFixed);
    b.Cylinder(T(0, 1.8f, -0.15f) * S(0.65f, 0.05f, 0.65f), 1.0f, 1.0f, 16);
    b.Cylinder(T(0, 1.8f, -0.15f) * S(0.38f, 0.45f, 0.38f), 1.0f, 0.95f, 16);
    Style(b, {0.8f, 0.1f, 0.1f}, kFixed);
    b.Cylinder(T(0, 1.86f, -0.15f) * S(0.39f, 0.08f, 0.39f), 1.0f, 1.0f, 16, false);
    return mesh;
}
MeshData SkinGlasses() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, {0.05f, 0.05f, 0.05f}, kFixed);
    for (float side : {-1.0f, 1.0f})
        b.Torus(T(side * 0.3f, 1.0f, 0.75f) * R(90, X), 0.17f, 0.03f, 16, 6);
    b.Cylinder(T(-0.13f, 1.0f, 0.75f) * R(-90, Z) * S(0.02f, 0.26f, 0.02f), 1, 1, 6);
    return mesh;
}

MeshData Tentacle() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    Tentacle(b, {0, 0.3f, 0}, 0.0f, 2.0f, 0.2f, 0.0f);
    return mesh;
}

MeshData SkinArmor() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Plates over the mantle and a visor over the eyes.
    Style(b, glm::vec3(1.0f));
    for (int i = 0; i < 4; ++i) {
        const float a = -0.6f + 0.45f * static_cast<float>(i);
        b.Box(T(0, 1.2f + std::cos(a) * 0.75f, -0.25f + std::sin(a) * 0.7f) *
                  R(glm::degrees(a), X) * S(0.5f - 0.04f * static_cast<float>(i), 0.06f, 0.2f),
              0.4f, 2);
    }
    Style(b, glm::vec3(0.8f));
    b.Box(T(0, 1.22f, 0.62f) * R(-10, X) * S(0.52f, 0.1f, 0.06f), 0.4f, 2);
    return mesh;
}

MeshData SkinSpikes() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    for (int i = 0; i < 7; ++i) {
        const float a = glm::mix(-1.1f, 1.1f, static_cast<float>(i) / 6.0f);
        const glm::vec3 at(0, 1.3f + std::cos(a) * 0.65f, -0.25f + std::sin(a) * 0.62f);
        b.Cylinder(
            glm::translate(glm::mat4(1.0f), at) * R(glm::degrees(a), X) * S(0.1f, 0.4f, 0.1f), 1.0f,
            0.0f, 6);
    }
    for (float side : {-1.0f, 1.0f})
        b.Cylinder(T(side * 0.55f, 1.3f, -0.2f) * R(side * -70, Z) * S(0.08f, 0.3f, 0.08f), 1.0f,
                   0.0f, 6);
    return mesh;
}

MeshData Crab() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.45f, 0) * S(0.7f, 0.3f, 0.55f), 7, 10);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float z = -0.3f + 0.25f * static_cast<float>(i);
            b.style.swayWeight = 0.2f;
            b.style.swayPhase = static_cast<float>(i) + side;
            b.Tube(
                {{side * 0.55f, 0.4f, z}, {side * 0.95f, 0.5f, z}, {side * 1.15f, 0.0f, z + 0.05f}},
                {0.07f, 0.06f, 0.03f}, 4);
        }
        b.style.swayWeight = 0.1f;
        b.Tube({{side * 0.5f, 0.5f, 0.35f}, {side * 0.75f, 0.6f, 0.7f}}, {0.08f, 0.07f}, 5);
        b.Sphere(T(side * 0.78f, 0.62f, 0.85f) * S(0.2f, 0.12f, 0.25f), 4, 8);
        b.style.swayWeight = 0.0f;
    }
    Eyes(b, 0.8f, 0.35f, 0.15f, 0.08f);
    return mesh;
}

MeshData Urchin() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.5f, 0) * S(0.45f, 0.38f, 0.45f), 8, 12);
    Style(b, glm::vec3(0.8f));
    for (int i = 0; i < 20; ++i) {
        const float y = 1.0f - static_cast<float>(i) / 19.0f * 1.3f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float a = static_cast<float>(i) * 2.399963f;
        const glm::vec3 d = glm::normalize(glm::vec3(std::cos(a) * r, y, std::sin(a) * r));
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0) + d * 0.35f) *
                            glm::mat4_cast(glm::rotation(Y, d)) * S(0.05f, 0.5f, 0.05f);
        b.Cylinder(m, 1.0f, 0.0f, 4);
    }
    return mesh;
}

MeshData Amphora() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    std::vector<glm::vec3> pts;
    std::vector<float> radii;
    const float profile[] = {0.15f, 0.35f, 0.45f, 0.42f, 0.3f, 0.16f, 0.13f, 0.18f};
    for (int i = 0; i < 8; ++i) {
        pts.push_back({0, static_cast<float>(i) * 0.22f, 0});
        radii.push_back(profile[i]);
    }
    b.Tube(pts, radii, 10);
    Style(b, glm::vec3(0.8f));
    b.Cylinder(T(0, 0, 0) * S(0.15f, 0.02f, 0.15f), 1, 1, 12);
    for (float side : {-1.0f, 1.0f})
        b.Tube({{side * 0.14f, 1.4f, 0}, {side * 0.38f, 1.35f, 0}, {side * 0.35f, 1.05f, 0}},
               {0.04f, 0.04f, 0.04f}, 5);
    Style(b, {0.2f, 0.12f, 0.08f}, kFixed);
    b.Torus(T(0, 0.75f, 0), 0.44f, 0.025f, 20, 4);
    return mesh;
}

MeshData Cannon() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(T(0, 0.55f, -0.6f) * R(75, X) * S(0.28f, 1.6f, 0.28f), 1.0f, 0.75f, 14);
    Style(b, {0.45f, 0.3f, 0.18f}, kFixed);
    b.Box(T(0, 0.28f, -0.3f) * S(0.35f, 0.16f, 0.55f), 0.1f);
    for (float x : {-0.38f, 0.38f})
        for (float z : {-0.65f, 0.1f})
            b.Cylinder(T(x - 0.05f, 0.18f, z) * R(-90, Z) * S(0.18f, 0.1f, 0.18f), 1, 1, 10);
    return mesh;
}

MeshData Statue() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(0.85f));
    b.Box(T(0, 0.2f, 0) * S(0.5f, 0.2f, 0.5f), 0.1f);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(T(0, 0.4f, 0) * S(0.22f, 0.8f, 0.18f), 1.0f, 1.2f, 10);
    b.Sphere(T(0, 1.45f, 0) * S(0.24f, 0.27f, 0.24f), 8, 12);
    b.Cylinder(T(0.25f, 1.05f, 0) * R(-30, Z) * S(0.07f, 0.5f, 0.07f), 1, 1, 6);
    b.Cylinder(T(-0.25f, 1.05f, 0) * R(150, Z) * S(0.07f, 0.45f, 0.07f), 1, 1, 6);
    // A trident in the raised hand.
    b.Cylinder(T(0.48f, 0.7f, 0) * S(0.03f, 1.3f, 0.03f), 1, 1, 5);
    for (float x : {-0.1f, 0.0f, 0.1f})
        b.Cylinder(T(0.48f + x, 1.9f, 0) * S(0.025f, 0.2f, 0.025f), 1, 0, 4);
    return mesh;
}

MeshData Yacht() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.4f, 0) * S(0.55f, 0.35f, 1.6f), 10, 18);
    b.Box(T(0, 0.7f, -0.2f) * S(0.45f, 0.12f, 1.0f), 0.4f, 2);
    Style(b, {0.2f, 0.35f, 0.6f}, kFixed);
    b.Box(T(0, 0.95f, -0.3f) * S(0.35f, 0.15f, 0.55f), 0.4f, 2);
    Style(b, glm::vec3(0.9f));
    b.Box(T(0, 1.15f, -0.4f) * S(0.25f, 0.08f, 0.3f), 0.4f, 2);
    return mesh;
}

MeshData Tanker() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Box(T(0, 0.45f, 0) * S(0.55f, 0.4f, 1.9f), 0.25f, 3);
    Style(b, {0.7f, 0.15f, 0.12f}, kFixed);
    b.Box(T(0, 0.12f, 0) * S(0.56f, 0.1f, 1.85f), 0.2f, 2);
    Style(b, {0.95f, 0.95f, 0.92f}, kFixed);
    b.Box(T(0, 1.15f, -1.45f) * S(0.45f, 0.3f, 0.3f), 0.1f);
    Style(b, glm::vec3(0.75f));
    for (float z : {-0.8f, -0.1f, 0.6f, 1.3f})
        b.Cylinder(T(0, 0.85f, z - 0.25f) * R(90, X) * S(0.3f, 0.5f, 0.2f), 1, 1, 10);
    Style(b, {0.2f, 0.2f, 0.2f}, kFixed);
    b.Cylinder(T(0, 1.4f, -1.55f) * S(0.1f, 0.5f, 0.1f), 1, 1, 8);
    return mesh;
}

// Props -------------------------------------------------------------------------------------

MeshData Shell() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A scallop: ribbed fan of flattened lobes and a small hinge.
    for (int i = 0; i < 7; ++i) {
        const float a = glm::mix(-65.0f, 65.0f, static_cast<float>(i) / 6.0f);
        Style(b, glm::vec3(i % 2 ? 1.0f : 0.85f));
        b.Sphere(T(0, 0.12f, 0) * R(a, Y) * T(0, 0, 0.3f) * S(0.14f, 0.12f, 0.42f), 4, 8);
    }
    Style(b, glm::vec3(0.8f));
    b.Box(T(0, 0.08f, -0.05f) * S(0.16f, 0.08f, 0.1f), 0.5f);
    return mesh;
}

MeshData SpiralShell() {
    MeshData mesh;
    MeshBuilder b(mesh);
    for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        const float r = 0.45f * (1.0f - t * 0.8f);
        Style(b, glm::vec3(i % 2 ? 1.0f : 0.8f));
        b.Sphere(T(0, 0.3f + t * 0.6f, 0) * R(t * 540, Y) * T(r * 0.5f, 0, 0) * S(r, r * 0.8f, r),
                 6, 10);
    }
    return mesh;
}

MeshData Coral() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    // Branching stalks with round tips.
    const glm::vec3 tips[] = {{0, 1.4f, 0},        {0.55f, 1.1f, 0.2f},   {-0.5f, 1.0f, -0.1f},
                              {0.2f, 0.9f, -0.5f}, {-0.25f, 1.2f, 0.45f}, {0.45f, 0.7f, -0.3f}};
    int i = 0;
    for (const glm::vec3& tip : tips) {
        const glm::vec3 mid = tip * glm::vec3(0.4f, 0.55f, 0.4f);
        b.style.swayWeight = 0.12f;
        b.style.swayPhase = static_cast<float>(i++);
        b.Tube({{0, 0, 0}, mid, tip}, {0.14f, 0.1f, 0.07f}, 5, true);
        Style(b, glm::vec3(1.2f));
        b.Sphere(glm::translate(glm::mat4(1.0f), tip) * S(0.11f), 4, 6);
        Style(b, glm::vec3(1.0f));
    }
    return mesh;
}

MeshData Rock() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Box(T(0, 0.45f, 0) * R(20, Y) * S(0.75f, 0.5f, 0.6f), 0.65f, 3);
    Style(b, glm::vec3(0.85f));
    b.Box(T(0.5f, 0.25f, 0.3f) * R(-35, Y) * R(15, Z) * S(0.35f, 0.28f, 0.3f), 0.6f, 2);
    b.Box(T(-0.45f, 0.2f, -0.25f) * R(50, Y) * S(0.3f, 0.22f, 0.28f), 0.6f, 2);
    return mesh;
}

MeshData Barrel() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(S(0.42f, 0.5f, 0.42f), 1.0f, 1.15f, 12, true);
    b.Cylinder(T(0, 0.5f, 0) * S(0.48f, 0.5f, 0.48f), 1.0f, 0.87f, 12, true);
    Style(b, {0.35f, 0.35f, 0.38f}, kFixed);
    for (float y : {0.12f, 0.5f, 0.88f})
        b.Torus(T(0, y, 0), 0.46f + 0.04f * (1.0f - std::abs(y - 0.5f) * 2.0f), 0.03f, 12, 3);
    return mesh;
}

MeshData Anchor() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(T(0, 0.15f, 0) * S(0.07f, 1.2f, 0.07f), 1, 1, 8);
    b.Cylinder(T(-0.4f, 1.05f, 0) * R(-90, Z) * S(0.06f, 0.8f, 0.06f), 1, 1, 8);
    b.Torus(T(0, 1.45f, 0) * R(90, X), 0.14f, 0.04f, 10, 4);
    // The arms: a half ring at the bottom with flukes.
    std::vector<glm::vec3> arc;
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::mix(-kPi * 0.5f, kPi * 0.5f, static_cast<float>(i) / 8.0f);
        arc.push_back({std::sin(a) * 0.55f, 0.6f - std::cos(a) * 0.45f, 0});
    }
    b.Tube(arc, std::vector<float>(arc.size(), 0.08f), 6);
    for (float side : {-1.0f, 1.0f})
        b.Cylinder(T(side * 0.55f, 0.6f, 0) * R(side * 30, Z) * S(0.12f, 0.28f, 0.05f), 1.0f, 0.0f,
                   4);
    return mesh;
}

MeshData Chest() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Box(T(0, 0.3f, 0) * S(0.6f, 0.3f, 0.4f), 0.1f);
    b.Cylinder(T(-0.6f, 0.6f, 0) * R(-90, Z) * S(0.4f, 1.2f, 0.4f), 1, 1, 12);
    Style(b, {0.85f, 0.7f, 0.2f}, kFixed);
    b.Box(T(0, 0.6f, 0.41f) * S(0.09f, 0.12f, 0.03f), 0.2f);
    for (float x : {-0.45f, 0.45f})
        b.Box(T(x, 0.45f, 0) * S(0.04f, 0.46f, 0.42f));
    return mesh;
}

MeshData Crate() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Box(T(0, 0.5f, 0) * S(0.5f), 0.05f);
    Style(b, glm::vec3(0.7f));
    for (float y : {0.1f, 0.9f})
        b.Box(T(0, y, 0) * S(0.52f, 0.07f, 0.52f));
    return mesh;
}

MeshData Boat() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    // Hull: a half ellipsoid, open side up, with a deck.
    b.Sphere(T(0, 0.45f, 0) * S(0.55f, 0.4f, 1.4f), 10, 16);
    Style(b, glm::vec3(0.75f));
    b.Box(T(0, 0.72f, 0) * S(0.5f, 0.05f, 1.25f), 0.3f);
    Style(b, {0.95f, 0.95f, 0.92f}, kFixed);
    b.Box(T(0, 1.0f, -0.3f) * S(0.32f, 0.25f, 0.4f), 0.2f);
    b.Cylinder(T(0, 0.75f, 0.35f) * S(0.04f, 1.4f, 0.04f), 1, 1, 6);
    return mesh;
}

MeshData Ship() {
    MeshData mesh = Boat();
    MeshBuilder b(mesh);
    Style(b, {0.95f, 0.93f, 0.85f}, kFixed);
    b.style.swayWeight = 0.05f;
    b.Box(T(0, 1.55f, 0.35f) * S(0.04f, 0.55f, 0.45f), 0.1f);
    return mesh;
}

MeshData Submarine() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.6f, 0) * S(0.5f, 0.5f, 1.5f), 12, 18);
    b.Box(T(0, 1.15f, 0.2f) * S(0.18f, 0.25f, 0.35f), 0.4f);
    b.Cylinder(T(0, 1.3f, 0.35f) * S(0.03f, 0.4f, 0.03f), 1, 1, 6);
    Style(b, {0.9f, 0.85f, 0.3f}, kFixed);
    for (float z : {-0.5f, 0.0f, 0.5f})
        b.Sphere(T(0.47f, 0.65f, z) * S(0.02f, 0.1f, 0.1f), 4, 8);
    return mesh;
}

MeshData Fish() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.style.swayWeight = 0.15f;
    b.Sphere(T(0, 0.4f, 0) * S(0.15f, 0.3f, 0.5f), 8, 12);
    b.style.swayWeight = 0.5f;
    b.Extrude(T(0, 0.4f, -0.55f) * R(90, Y),
              {{-0.25f, 0}, {0.15f, 0.25f}, {0.1f, 0}, {0.15f, -0.25f}}, 0.02f);
    Eyes(b, 0.48f, 0.3f, 0.12f, 0.06f);
    return mesh;
}

MeshData Starfish() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10.0f * 2.0f * kPi;
        const float r = i % 2 ? 0.22f : 0.6f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    b.Extrude(T(0, 0.06f, 0) * R(-90, X), star, 0.06f);
    return mesh;
}

MeshData Seaweed() {
    MeshData mesh;
    MeshBuilder b(mesh);
    for (int s = 0; s < 4; ++s) {
        const float a = static_cast<float>(s) * 1.7f;
        const glm::vec3 base(std::cos(a) * 0.2f, 0, std::sin(a) * 0.2f);
        std::vector<glm::vec3> pts;
        std::vector<float> radii;
        for (int i = 0; i < 8; ++i) {
            const float t = static_cast<float>(i) / 7.0f;
            pts.push_back(base + glm::vec3(std::sin(t * 5 + a) * 0.15f,
                                           t * (1.6f + 0.3f * static_cast<float>(s % 2)), 0));
            radii.push_back(0.07f * (1.0f - 0.7f * t));
        }
        Style(b, glm::vec3(0.85f + 0.1f * static_cast<float>(s % 2)));
        b.style.swayWeight = 0.6f;
        b.style.swayPhase = a;
        b.Tube(pts, radii, 5, true);
    }
    return mesh;
}

MeshData Bottle() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(T(0, 0.2f, 0) * R(90, X) * S(0.2f, 0.5f, 0.2f), 1.0f, 1.0f, 12);
    b.Cylinder(T(0, 0.2f, 0.5f) * R(90, X) * S(0.2f, 0.3f, 0.2f), 1.0f, 0.35f, 12);
    Style(b, {0.6f, 0.45f, 0.3f}, kFixed);
    b.Cylinder(T(0, 0.2f, 0.8f) * R(90, X) * S(0.07f, 0.1f, 0.07f), 1, 1, 8);
    return mesh;
}

MeshData Mine() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.7f, 0) * S(0.5f), 10, 14);
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 2.4f;
        const float y = std::cos(static_cast<float>(i) * 0.9f);
        const glm::vec3 d = glm::normalize(glm::vec3(std::cos(a), y, std::sin(a)));
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.7f, 0) + d * 0.45f) *
                            glm::mat4_cast(glm::rotation(Y, d)) * S(0.06f, 0.2f, 0.06f);
        b.Cylinder(m, 1, 0.7f, 6);
    }
    Style(b, glm::vec3(0.5f));
    b.Cylinder(S(0.03f, 0.3f, 0.03f), 1, 1, 6);
    return mesh;
}

MeshData Pipe() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(T(0, 0.35f, -1.0f) * R(90, X) * S(0.35f, 2.0f, 0.35f), 1, 1, 14);
    Style(b, glm::vec3(0.7f));
    for (float z : {-0.95f, 0.95f})
        b.Cylinder(T(0, 0.35f, z - 0.06f) * R(90, X) * S(0.42f, 0.12f, 0.42f), 1, 1, 14);
    return mesh;
}

MeshData Buoy() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.4f, 0) * S(0.5f, 0.4f, 0.5f), 10, 14);
    Style(b, {0.95f, 0.95f, 0.95f}, kFixed);
    b.Cylinder(T(0, 0.7f, 0) * S(0.25f, 0.5f, 0.25f), 1.0f, 0.6f, 10);
    Style(b, {1.0f, 0.9f, 0.3f}, kFixed);
    b.Sphere(T(0, 1.25f, 0) * S(0.1f), 6, 8);
    return mesh;
}

MeshData Lighthouse() {
    MeshData mesh;
    MeshBuilder b(mesh);
    for (int i = 0; i < 4; ++i) {
        Style(b, i % 2 ? glm::vec3(1.0f) : glm::vec3(0.95f, 0.95f, 0.95f), i % 2 ? 0.0f : kFixed);
        const float y = static_cast<float>(i) * 0.9f;
        b.Cylinder(T(0, y, 0) * S(1.0f, 0.9f, 1.0f), 0.7f - 0.08f * static_cast<float>(i),
                   0.62f - 0.08f * static_cast<float>(i), 14, false);
    }
    Style(b, {1.0f, 0.95f, 0.6f}, kFixed);
    b.Cylinder(T(0, 3.6f, 0) * S(0.35f, 0.5f, 0.35f), 1, 1, 12);
    Style(b, {0.2f, 0.2f, 0.22f}, kFixed);
    b.Cylinder(T(0, 4.1f, 0) * S(0.45f, 0.4f, 0.45f), 1, 0, 12);
    return mesh;
}

MeshData Car() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Box(T(0, 0.4f, 0) * S(0.45f, 0.2f, 0.95f), 0.3f, 2);
    b.Box(T(0, 0.72f, -0.1f) * S(0.4f, 0.18f, 0.5f), 0.35f, 2);
    Style(b, {0.1f, 0.1f, 0.1f}, kFixed);
    for (float x : {-0.42f, 0.42f})
        for (float z : {-0.6f, 0.6f})
            b.Cylinder(T(x - 0.06f, 0.2f, z) * R(-90, Z) * S(0.2f, 0.12f, 0.2f), 1, 1, 10);
    return mesh;
}

MeshData Pillar() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(S(0.35f, 2.0f, 0.35f), 1, 0.9f, 12);
    b.Box(T(0, 2.05f, 0) * S(0.45f, 0.08f, 0.45f));
    b.Box(T(0, 0.05f, 0) * S(0.45f, 0.08f, 0.45f));
    return mesh;
}

MeshData Skull() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.45f, 0) * S(0.4f, 0.38f, 0.45f), 10, 14);
    b.Box(T(0, 0.18f, 0.2f) * S(0.22f, 0.12f, 0.2f), 0.5f);
    Style(b, {0.05f, 0.05f, 0.05f}, kFixed);
    for (float x : {-0.15f, 0.15f})
        b.Sphere(T(x, 0.45f, 0.36f) * S(0.1f), 6, 8);
    return mesh;
}

MeshData Wheel() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Torus(T(0, 0.8f, 0) * R(90, Z), 0.7f, 0.08f, 20, 6);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f;
        b.Cylinder(T(0, 0.8f, 0) * R(a, X) * S(0.04f, 1.0f, 0.04f), 1, 1, 5, false);
    }
    return mesh;
}

MeshData Plant() {
    MeshData mesh;
    MeshBuilder b(mesh);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f;
        Style(b, glm::vec3(0.85f + 0.05f * static_cast<float>(i % 3)));
        b.style.swayWeight = 0.4f;
        b.style.swayPhase = static_cast<float>(i);
        b.Sphere(R(a, Y) * R(25, X) * T(0, 0.55f, 0) * S(0.12f, 0.55f, 0.04f), 6, 8);
    }
    return mesh;
}

// The world --------------------------------------------------------------------------------

float Dunes(float x, float z) {
    return 0.35f * std::sin(x * 9.0f) * std::cos(z * 7.0f) + 0.2f * std::sin((x + z) * 17.0f);
}

MeshData SeaFloor() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    // A unit floor: its top at +0.5 (the top of a unit box), the arena spanning [-0.5, 0.5]. It
    // runs on three times as wide with low dunes, so its edge is lost in the fog.
    b.HeightField(T(0, 0.5f, 0) * S(1.5f, 0.12f, 1.5f), 36, 60.0f, Dunes);
    return mesh;
}

MeshData WaterSurface() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.HeightField(T(0, 0.5f, 0) * S(1.5f, 0.01f, 1.5f), 30, 45.0f,
                  [](float x, float z) { return std::sin(x * 40.0f + z * 23.0f); });
    return mesh;
}

// Light falling through the deep water: a few thin translucent shafts in the unit box of the
// water, seen from inside and out.
MeshData WaterColumn() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    for (int i = 0; i < 9; ++i) {
        const float a = static_cast<float>(i) * 2.399963f;
        const float r = 0.1f + 0.36f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        const float w = 0.006f + 0.003f * static_cast<float>(i % 3);
        const glm::mat4 m = T(std::cos(a) * r, -0.5f, std::sin(a) * r) * S(w, 1.0f, w);
        b.Cylinder(m, 1.4f, 0.5f, 6, false);
        b.Cylinder(m * S(-1.0f, 1.0f, 1.0f), 1.4f, 0.5f, 6, false);  // the inside
    }
    return mesh;
}

MeshData Island() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, {0.93f, 0.85f, 0.6f}, kFixed);
    b.Dome(S(3.0f, 0.8f, 2.4f), 8, 20);
    Style(b, {0.5f, 0.35f, 0.2f}, kFixed);
    b.Tube({{0.5f, 0.6f, 0}, {0.7f, 2.0f, 0.1f}, {1.1f, 3.2f, 0.2f}}, {0.14f, 0.11f, 0.08f}, 6);
    Style(b, {0.25f, 0.65f, 0.25f}, kFixed);
    b.style.swayWeight = 0.2f;
    for (int i = 0; i < 6; ++i)
        b.Sphere(T(1.1f, 3.2f, 0.2f) * R(static_cast<float>(i) * 60, Y) * R(-20, Z) *
                     T(0.8f, 0, 0) * S(0.8f, 0.05f, 0.22f),
                 4, 8);
    return mesh;
}

MeshData Palm() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, {0.5f, 0.35f, 0.2f}, kFixed);
    b.Tube({{0, 0, 0}, {0.2f, 1.5f, 0}, {0.6f, 3.0f, 0}}, {0.16f, 0.12f, 0.09f}, 6);
    Style(b, glm::vec3(1.0f));
    b.style.swayWeight = 0.25f;
    for (int i = 0; i < 6; ++i)
        b.Sphere(T(0.6f, 3.0f, 0) * R(static_cast<float>(i) * 60, Y) * R(-20, Z) * T(0.8f, 0, 0) *
                     S(0.8f, 0.05f, 0.22f),
                 4, 8);
    return mesh;
}

MeshData Cloud() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, {0.97f, 0.98f, 1.0f}, kFixed);
    b.Sphere(S(1.2f, 0.6f, 0.8f), 8, 12);
    b.Sphere(T(0.9f, -0.1f, 0.1f) * S(0.8f, 0.5f, 0.6f), 8, 12);
    b.Sphere(T(-0.9f, -0.15f, 0) * S(0.7f, 0.45f, 0.55f), 8, 12);
    return mesh;
}

// Game objects -----------------------------------------------------------------------------

MeshData Crown() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(S(0.4f, 0.22f, 0.4f), 1.0f, 1.05f, 20, false);
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) / 5.0f * 2.0f * kPi;
        b.Cylinder(T(std::cos(a) * 0.4f, 0.2f, std::sin(a) * 0.4f) * S(0.09f, 0.3f, 0.09f), 1.0f,
                   0.0f, 6);
        Style(b, {0.9f, 0.1f, 0.2f}, kFixed);
        b.Sphere(T(std::cos(a) * 0.42f, 0.1f, std::sin(a) * 0.42f) * S(0.05f), 4, 6);
        Style(b, glm::vec3(1.0f));
    }
    return mesh;
}

MeshData ShieldBubble() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.style.swayWeight = 0.05f;
    b.Sphere(glm::mat4(1.0f), 14, 20);
    return mesh;
}

MeshData Bubble() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(glm::mat4(1.0f), 6, 8);
    return mesh;
}

MeshData Coin() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(R(90, X) * T(0, -0.05f, 0) * S(0.5f, 0.1f, 0.5f), 1, 1, 18);
    return mesh;
}

MeshData Arrow() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    // An arrowhead pointing along +z (caps are fans from the centre: keep the outline star-shaped).
    b.Extrude(R(-90, X), {{0, 0.6f}, {-0.45f, -0.3f}, {0, -0.05f}, {0.45f, -0.3f}}, 0.08f);
    return mesh;
}

MeshData Jellyfish() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.style.swayWeight = 0.1f;
    b.Dome(T(0, 2.2f, 0) * S(1.3f, 1.0f, 1.3f), 10, 20);
    Style(b, glm::vec3(1.3f));
    b.Torus(T(0, 2.2f, 0), 1.25f, 0.12f, 24, 6);
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10.0f * 2.0f * kPi;
        const glm::vec3 root(std::cos(a) * 0.9f, 2.2f, std::sin(a) * 0.9f);
        std::vector<glm::vec3> pts;
        std::vector<float> radii;
        for (int k = 0; k < 10; ++k) {
            const float t = static_cast<float>(k) / 9.0f;
            pts.push_back(root + glm::vec3(std::sin(t * 6 + a) * 0.12f, -t * 2.1f, 0));
            radii.push_back(0.07f * (1.0f - 0.6f * t));
        }
        Style(b, glm::vec3(1.1f));
        b.style.swayWeight = 1.0f;
        b.style.swayPhase = a * 2.0f;
        b.Tube(pts, radii, 5, true);
    }
    Eyes(b, 2.6f, 1.15f, 0.35f, 0.16f);
    return mesh;
}

MeshData ZombieKiller() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A hulking shark-like brute: long body, fins, jaw full of teeth, scars.
    Style(b, glm::vec3(1.0f));
    b.style.swayWeight = 0.12f;
    b.Sphere(T(0, 1.4f, 0) * S(0.9f, 0.85f, 2.2f), 14, 20);
    Style(b, glm::vec3(0.8f));
    b.style.swayWeight = 0.2f;
    b.Extrude(T(0, 2.1f, -0.3f) * R(90, Y), {{-0.6f, 0}, {0.4f, 0}, {-0.2f, 1.0f}}, 0.06f);
    b.style.swayWeight = 0.9f;
    b.style.swayPhase = 1.0f;
    b.Extrude(T(0, 1.4f, -2.2f) * R(90, Y), {{-0.7f, 0}, {0.4f, 0.9f}, {0.2f, 0}, {0.4f, -0.9f}},
              0.06f);
    b.style.swayWeight = 0.3f;
    for (float side : {-1.0f, 1.0f})
        b.Extrude(T(side * 0.8f, 1.0f, 0.3f) * R(side * 60, Z) * R(90, Y),
                  {{-0.4f, 0}, {0.3f, 0}, {-0.3f, 0.8f}}, 0.05f);
    Style(b, {0.5f, 0.1f, 0.12f}, kFixed);
    b.Sphere(T(0, 1.1f, 1.75f) * S(0.55f, 0.25f, 0.4f), 8, 12);
    Style(b, {0.98f, 0.97f, 0.92f}, kFixed);
    for (int i = 0; i < 9; ++i) {
        const float a = glm::mix(-1.1f, 1.1f, static_cast<float>(i) / 8.0f);
        b.Cylinder(T(std::sin(a) * 0.5f, 1.28f, 1.75f + std::cos(a) * 0.35f) * R(180, X) *
                       S(0.06f, 0.18f, 0.06f),
                   1, 0, 5);
    }
    Style(b, {0.95f, 0.2f, 0.1f}, kFixed);
    for (float side : {-1.0f, 1.0f})
        b.Sphere(T(side * 0.55f, 1.75f, 1.35f) * S(0.13f), 6, 8);
    return mesh;
}

MeshData BoosterSpeed() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Extrude(T(0, 0.8f, 0),
              {{0.15f, 0.75f},
               {-0.35f, -0.05f},
               {-0.02f, -0.05f},
               {-0.2f, -0.75f},
               {0.35f, 0.1f},
               {0.03f, 0.1f}},
              0.1f);
    Style(b, glm::vec3(1.0f), kFixed);
    b.style.tint = {1.0f, 1.0f, 1.0f};
    b.Torus(T(0, 0.05f, 0), 0.55f, 0.05f, 20, 5);
    return mesh;
}

MeshData BoosterHealth() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Box(T(0, 0.8f, 0) * S(0.18f, 0.5f, 0.12f), 0.25f, 2);
    b.Box(T(0, 0.8f, 0) * S(0.5f, 0.18f, 0.12f), 0.25f, 2);
    Style(b, glm::vec3(1.0f), kFixed);
    b.Torus(T(0, 0.05f, 0), 0.55f, 0.05f, 20, 5);
    return mesh;
}

MeshData BoosterShield() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    std::vector<glm::vec2> outline;
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::mix(0.0f, kPi, static_cast<float>(i) / 8.0f);
        outline.push_back({std::cos(a) * 0.45f, 0.25f + std::sin(a) * 0.25f});
    }
    outline.push_back({-0.45f, 0.0f});
    outline.push_back({0.0f, -0.6f});
    outline.push_back({0.45f, 0.0f});
    b.Extrude(T(0, 0.85f, 0), outline, 0.1f);
    Style(b, glm::vec3(1.0f), kFixed);
    b.Torus(T(0, 0.05f, 0), 0.55f, 0.05f, 20, 5);
    return mesh;
}

// Plain shapes -------------------------------------------------------------------------------

MeshData Cube() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Box(S(0.5f));
    return mesh;
}
MeshData SphereMesh() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Sphere(S(0.5f), 12, 18);
    return mesh;
}
MeshData CylinderMesh() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Cylinder(T(0, -1, 0) * S(0.5f, 2.0f, 0.5f), 1, 1, 16);
    return mesh;
}
MeshData Capsule() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Cylinder(T(0, -0.5f, 0) * S(0.5f, 1.0f, 0.5f), 1, 1, 16, false);
    b.Sphere(T(0, 0.5f, 0) * S(0.5f), 8, 16);
    b.Sphere(T(0, -0.5f, 0) * S(0.5f), 8, 16);
    return mesh;
}
MeshData Quad() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Plane(S(0.5f, 1.0f, 0.5f));
    return mesh;
}

}  // namespace

const std::vector<MeshKind>& MeshKinds() {
    using F = MeshFit;
    static const std::vector<MeshKind> kinds = {
        // Krakens: the level bodies and the skin objects, in one frame.
        {"kraken", KrakenBasic, F::Kraken},
        {"octopus", KrakenBasic, F::Kraken},
        {"kraken_level_4_5_6", KrakenLevel456, F::Kraken},
        {"kraken_level_7", KrakenLevel7, F::Kraken},
        {"kraken_level_8", KrakenLevel8, F::Kraken},
        {"kraken_level_9", KrakenLevel9, F::Kraken},
        {"kraken_level_10", KrakenLevel10, F::Kraken},
        {"levelup_4_5_6", KrakenLevel456, F::Kraken},
        {"levelup_7", KrakenLevel7, F::Kraken},
        {"levelup_8", KrakenLevel8, F::Kraken},
        {"levelup_9", KrakenLevel9, F::Kraken},
        {"levelup_10", KrakenLevel10, F::Kraken},
        {"tentacle", Tentacle, F::Kraken},
        {"skin_horns", SkinHorns, F::Kraken},
        {"skin_crest", SkinCrest, F::Kraken},
        {"skin_hat", SkinHat, F::Kraken},
        {"skin_glasses", SkinGlasses, F::Kraken},
        {"skin_armor", SkinArmor, F::Kraken},
        {"skin_spikes", SkinSpikes, F::Kraken},
        {"skin_default", SkinGlasses, F::Kraken},
        {"skin_level_01", SkinSpikes, F::Kraken},
        {"skin_level_02", SkinHorns, F::Kraken},
        {"skin_level_03", SkinArmor, F::Kraken},
        // Props.
        {"shell", Shell, F::Unit},
        {"scallop", Shell, F::Unit},
        {"spiral_shell", SpiralShell, F::Unit},
        {"snail", SpiralShell, F::Unit},
        {"coral", Coral, F::Unit},
        {"rock", Rock, F::Unit},
        {"stone", Rock, F::Unit},
        {"barrel", Barrel, F::Unit},
        {"anchor", Anchor, F::Unit},
        {"chest", Chest, F::Unit},
        {"treasure", Chest, F::Unit},
        {"crate", Crate, F::Unit},
        {"box", Crate, F::Unit},
        {"boat", Boat, F::Unit},
        {"ship", Ship, F::Unit},
        {"yacht", Yacht, F::Unit},
        {"tanker", Tanker, F::Unit},
        {"submarine", Submarine, F::Unit},
        {"fish", Fish, F::Unit},
        {"crab", Crab, F::Unit},
        {"urchin", Urchin, F::Unit},
        {"starfish", Starfish, F::Unit},
        {"seaweed", Seaweed, F::Unit},
        {"kelp", Seaweed, F::Unit},
        {"plant", Plant, F::Unit},
        {"bottle", Bottle, F::Unit},
        {"amphora", Amphora, F::Unit},
        {"vase", Amphora, F::Unit},
        {"cannon", Cannon, F::Unit},
        {"statue", Statue, F::Unit},
        {"mine", Mine, F::Unit},
        {"pipe", Pipe, F::Unit},
        {"buoy", Buoy, F::Unit},
        {"lighthouse", Lighthouse, F::Unit},
        {"car", Car, F::Unit},
        {"pillar", Pillar, F::Unit},
        {"column", Pillar, F::Unit},
        {"skull", Skull, F::Unit},
        {"wheel", Wheel, F::Unit},
        // The world: unit meshes the level scales to the arena (the floors' tops at +0.5).
        {"sea_floor", SeaFloor, F::Authored},
        {"floor", SeaFloor, F::Authored},
        {"ground", SeaFloor, F::Authored},
        {"sea_surface", WaterSurface, F::Authored},
        {"water_surface", WaterSurface, F::Authored},
        {"surface", WaterSurface, F::Authored},
        {"water_column", WaterColumn, F::Authored},
        {"light_shaft", WaterColumn, F::Authored},
        {"island", Island, F::Unit},
        {"palm", Palm, F::Unit},
        {"cloud", Cloud, F::Unit},
        // Game objects.
        {"crown", Crown, F::Authored},
        {"shield_bubble", ShieldBubble, F::Unit},
        {"shield", ShieldBubble, F::Unit},
        {"bubble", Bubble, F::Unit},
        {"coin", Coin, F::Unit},
        {"arrow", Arrow, F::Unit},
        // Bosses.
        {"jellyfish", Jellyfish, F::Unit},
        {"jelly_fish", Jellyfish, F::Unit},
        {"zombie_killer", ZombieKiller, F::Unit},
        {"zombiekiller", ZombieKiller, F::Unit},
        {"zombie", ZombieKiller, F::Unit},
        // Boosters.
        {"booster_speed", BoosterSpeed, F::Unit},
        {"speed", BoosterSpeed, F::Unit},
        {"booster_health", BoosterHealth, F::Unit},
        {"health", BoosterHealth, F::Unit},
        {"booster_shield", BoosterShield, F::Unit},
        // Plain shapes, a unit across.
        {"cube", Cube, F::Authored},
        {"sphere", SphereMesh, F::Authored},
        {"cylinder", CylinderMesh, F::Authored},
        {"capsule", Capsule, F::Authored},
        {"quad", Quad, F::Authored},
        {"plane", Quad, F::Authored},
    };
    return kinds;
}

}  // namespace app
