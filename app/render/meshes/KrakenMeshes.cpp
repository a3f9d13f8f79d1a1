// The krakens: the level bodies and the skin objects, in one frame: the body spans about 2
// units with its lowest point near y = 0, facing +z.
#include "app/render/meshes/MeshParts.h"

namespace app::meshes {

namespace {

// The level functions fill this by position, as in {8, 1.3f, 1.55f, 0, true, 0, 0.21f}, so moving
// or inserting a field shifts the values of all of them, often without a compile error. Add new
// fields at the end, with a default.
struct KrakenShape {
    int tentacles = 8;
    float mantleHeight = 1.0f;
    float tentacleLength = 1.4f;
    int spikes = 0;
    bool fins = false;
    int horns = 0;
    float eyeSize = 0.2f;
};

// Builds one body from the shape's numbers. The underside and eye position are fixed, while
// mantle, spots, spikes and horns all take their height from `mantleHeight`, so a change to the
// mantle formula must be carried into those parts, or they will sink in or float.
MeshData Kraken(const KrakenShape& k) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Body: a round underside and the mantle rising behind the eyes.
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.75f, 0) * S(0.75f, 0.55f, 0.75f), 9, 14);
    // The mesh shader colours slot 1 from `iColor1` instead of `iColor0`, which lets the mantle
    // differ from the underside.
    b.style.slot = 1.0f;
    // A taller mantle both rises and stretches: `mantleHeight` 1.0 gives a centre at y = 1.30 and
    // a vertical scale of 0.90, and 1.8 gives 1.50 and 1.18.
    b.Sphere(T(0, 1.05f + 0.25f * k.mantleHeight, -0.25f) * R(-20, X) *
                 S(0.62f, 0.55f + 0.35f * k.mantleHeight, 0.6f),
             10, 14);
    // Lighter spots on the mantle.
    Style(b, glm::vec3(1.25f), 1.0f);
    for (int i = 0; i < 4; ++i) {
        // Steps of 1.6 radians, about 92 degrees, spread the four spots round the mantle, and
        // cos(2a) makes them alternate between high and low.
        const float a = static_cast<float>(i) * 1.6f;
        b.Sphere(T(std::sin(a) * 0.45f, 1.25f + 0.3f * k.mantleHeight + 0.12f * std::cos(a * 2.0f),
                   -0.35f + std::cos(a) * 0.3f) *
                     S(0.09f),
                 3, 5);
    }
    Style(b, glm::vec3(1.0f));
    for (int i = 0; i < k.tentacles; ++i) {
        // Angle 0 is +z, since sine goes to x and cosine to z. The half step keeps a tentacle from
        // sitting dead ahead under the face: with eight, the nearest two are 22.5 degrees to
        // either side.
        const float angle =
            (static_cast<float>(i) + 0.5f) / static_cast<float>(k.tentacles) * 2.0f * kPi;
        const glm::vec3 root(std::sin(angle) * 0.5f, 0.45f, std::cos(angle) * 0.5f);
        // Tentacles shorten towards the back, from the full length straight ahead to 70% behind.
        // With a length of 1.4, the front pair gets about 1.38 and the rear pair about 1.00. The
        // phase step of 0.9 keeps neighbours from waving together.
        Tentacle(b, root, angle, k.tentacleLength * (0.85f + 0.15f * std::cos(angle)), 0.17f,
                 static_cast<float>(i) * 0.9f);
    }
    Eyes(b, 1.0f, 0.55f, 0.3f, k.eyeSize);
    if (k.fins) {
        Style(b, glm::vec3(0.85f), 1.0f);
        for (float side : {-1.0f, 1.0f}) {
            b.style.swayWeight = 0.35f;
            // Using -1 and 1 as the phase puts the two fins out of step with each other.
            b.style.swayPhase = side;
            b.Sphere(T(side * 0.62f, 1.5f, -0.35f) * R(side * 35, Z) * S(0.4f, 0.06f, 0.3f), 6, 10);
        }
        b.style.swayWeight = 0.0f;
    }
    Style(b, glm::vec3(0.8f), 1.0f);
    for (int i = 0; i < k.spikes; ++i) {
        // Taking the middle of each share keeps the spikes off both ends of the arc: five spikes
        // give a = -0.98, -0.54, -0.10, 0.34 and 0.78. With no spikes the loop does not run, so
        // the division by zero is never reached.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(k.spikes);
        const float a = glm::mix(-1.2f, 1.0f, t);
        const glm::vec3 at(
            0, 1.05f + 0.25f * k.mantleHeight + std::cos(a) * (0.5f + 0.3f * k.mantleHeight),
            -0.25f + std::sin(a) * 0.55f);
        // The angle that places the spike also tilts it, so it leans outwards with the curve of
        // the mantle.
        b.Cylinder(
            glm::translate(glm::mat4(1.0f), at) * R(glm::degrees(a), X) * S(0.12f, 0.35f, 0.12f),
            1.0f, 0.0f, 6);
    }
    Style(b, {0.95f, 0.9f, 0.75f}, kFixed);
    for (int i = 0; i < k.horns; ++i) {
        // Horns come in pairs: i % 2 picks the side and i / 2 the row. Each row is 0.12 further
        // out, 0.1 lower and 0.25 further back, so i = 5 lands at x = 0.59, z = -0.4. An odd count
        // would leave the last row with a horn on the -x side alone.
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
// From here to level 10 no number goes down from one body to the next, so growth reads as steady;
// keep that when tuning one of them.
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
    // Skin builders take no `KrakenShape`. Their heights are fixed in the common frame, so they do
    // not follow a taller mantle.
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
    // The band is a hair wider than the crown of the hat (0.39 against 0.38), or it would be
    // hidden inside, and starts at 1.86, just above the brim's top at 1.85.
    b.Cylinder(T(0, 1.86f, -0.15f) * S(0.39f, 0.08f, 0.39f), 1.0f, 1.0f, 16, false);
    return mesh;
}
MeshData SkinGlasses() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, {0.05f, 0.05f, 0.05f}, kFixed);
    for (float side : {-1.0f, 1.0f})
        b.Torus(T(side * 0.3f, 1.0f, 0.75f) * R(90, X), 0.17f, 0.03f, 16, 6);
    // The bridge fills the gap between the rims: centres 0.3 out less a radius of 0.17 leave inner
    // edges at -0.13 and 0.13, hence the start and the length of 0.26. Moving or resizing the rims
    // means changing both.
    b.Cylinder(T(-0.13f, 1.0f, 0.75f) * R(-90, Z) * S(0.02f, 0.26f, 0.02f), 1, 1, 6);
    return mesh;
}

// Uses the same `Tentacle` helper as the full body, so a change there alters this mesh too.
MeshData TentacleMesh() {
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
        // Four plates run from back to front at a = -0.6, -0.15, 0.3 and 0.75, narrowing from 0.5
        // to 0.38.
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
        // Dividing by 6 puts the first and last of the seven spikes exactly on the ends of the
        // arc, unlike the half steps in `Kraken`. The middle one stands at y = 1.95, z = -0.25.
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

}  // namespace

// The "levelup_" ids reuse the level bodies, so both always look the same. Several skin ids are
// aliases as well: "skin_default" is the glasses, and levels 01 to 03 are spikes, horns and armor.
// Each row is marked Kraken, skins included, because they are modelled in the body's frame and
// have to be fitted the same way to line up with it.
void AddKrakenKinds(std::vector<MeshKind>& kinds) {
    using F = MeshFit;
    kinds.insert(kinds.end(), {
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
                                  {"tentacle", TentacleMesh, F::Kraken},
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
                              });
}

}  // namespace app::meshes
