// The world: floors, the water and the surface layer's scenery.
#include "app/render/meshes/MeshParts.h"

namespace app::meshes {

namespace {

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

// A ship's lantern: a glowing glass body in a cage under a cap with a ring to hang it by.
MeshData Lantern() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, {1.0f, 0.9f, 0.45f}, kFixed);
    b.Cylinder(T(0, 0.1f, 0) * S(0.28f, 0.6f, 0.28f), 1.0f, 1.0f, 10);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(T(0, 0.7f, 0) * S(0.36f, 0.12f, 0.36f), 1.0f, 0.4f, 10);
    b.Cylinder(T(0, 0.05f, 0) * S(0.34f, 0.08f, 0.34f), 1.0f, 1.0f, 10);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 2.0f;
        b.Cylinder(T(std::cos(a) * 0.3f, 0.1f, std::sin(a) * 0.3f) * S(0.03f, 0.6f, 0.03f), 1, 1, 4,
                   false);
    }
    b.Torus(T(0, 0.9f, 0) * R(90, X), 0.1f, 0.025f, 10, 4);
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

}  // namespace

void AddWorldKinds(std::vector<MeshKind>& kinds) {
    using F = MeshFit;
    kinds.insert(
        kinds.end(),
        {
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
            {"lantern", Lantern, F::Unit},
            {"lamp", Lantern, F::Unit},
            {"palm", Palm, F::Unit},
            {"cloud", Cloud, F::Unit},
        });
}

}  // namespace app::meshes
