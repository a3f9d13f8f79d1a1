// What the game puts in the level besides props: the crown, the shield, bubbles, coins, the
// bosses and the boosters.
#include "app/render/meshes/MeshParts.h"

namespace app::meshes {

namespace {

// Five points stand 72 degrees apart on a circle of radius 0.4, which is also the band's. Each has
// a red bead at 0.42, a little further out so that it shows on the outside.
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
        // Style stays on the builder from one call to the next, so it goes back to white here;
        // otherwise the next point would take the bead's red.
        Style(b, glm::vec3(1.0f));
    }
    return mesh;
}

MeshData ShieldBubble() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    // The mesh shader's stroke is (0.06 + 0.09 * move) * w, so a weight of 0.05 gives only 0.003
    // at rest and 0.0075 at full speed: a faint wobble rather than a wave.
    b.style.swayWeight = 0.05f;
    b.Sphere(glm::mat4(1.0f), 14, 20);
    return mesh;
}

// A bot's mouth as the ring of its reach on the sea floor, unit radius, worn in the bot's colour.
MeshData KrakenMouth() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Torus(T(0, 0.05f, 0) * S(1.0f, 0.4f, 1.0f), 1.0f, 0.16f, 28, 6);
    // Three teeth on the front, so the ring reads as a mouth and shows where the bot is heading.
    for (int i = -1; i <= 1; ++i) {
        // Angles are measured from +x towards +z, so pi / 2 is the front. The middle tooth sits at
        // x = 0, z = 0.9, and its neighbours, 0.35 radians (20 degrees) to either side, at about x
        // = 0.31 and -0.31, z = 0.85.
        const float a = kPi / 2 + static_cast<float>(i) * 0.35f;
        b.Cylinder(
            T(std::cos(a) * 0.9f, 0.04f, std::sin(a) * 0.9f) * R(90, X) * S(0.07f, 0.2f, 0.07f),
            1.0f, 0.0f, 6);
    }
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
    // The -0.05 offset is half the 0.1 thickness and is applied before the quarter turn, so the
    // coin stands on edge with its middle on the origin. Change the two numbers together.
    b.Cylinder(R(90, X) * T(0, -0.05f, 0) * S(0.5f, 0.1f, 0.5f), 1, 1, 18);
    return mesh;
}

// The notch at (0, -0.05) lies just below the mean of the four outline points, whose second
// coordinate is (0.6 - 0.3 - 0.05 - 0.3) / 4 = -0.0125. Raising it past the centre of the cap fan
// would make the cap triangles overlap.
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
    // Ten tentacles, 36 degrees apart, hang from a circle of radius 0.9 inside the bell's rim of
    // 1.25.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10.0f * 2.0f * kPi;
        const glm::vec3 root(std::cos(a) * 0.9f, 2.2f, std::sin(a) * 0.9f);
        std::vector<glm::vec3> pts;
        std::vector<float> radii;
        for (int k = 0; k < 10; ++k) {
            // t runs from 0 at the root to exactly 1 at the tenth point. The spine drops 2.1 from
            // y = 2.2, ending at 0.1, while the radius tapers from 0.07 to 0.028. Adding `a` to
            // the sine turns the bend differently on each tentacle.
            const float t = static_cast<float>(k) / 9.0f;
            pts.push_back(root + glm::vec3(std::sin(t * 6 + a) * 0.12f, -t * 2.1f, 0));
            radii.push_back(0.07f * (1.0f - 0.6f * t));
        }
        Style(b, glm::vec3(1.1f));
        b.style.swayWeight = 1.0f;
        // Neighbouring tentacles differ by about 1.26 radians in phase, so they do not swing as
        // one.
        b.style.swayPhase = a * 2.0f;
        b.Tube(pts, radii, 5, true);
    }
    Eyes(b, 2.6f, 1.15f, 0.35f, 0.16f);
    return mesh;
}

// Sway weight goes from 0.12 on the body to 0.2 on the back fin and 0.9 on the tail, so swimming
// shows mostly at the rear. The head faces +z, with the jaw, teeth and eyes at z above 1.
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
    // Only the weight changes here; the side fins keep the phase of 1.0 set for the tail.
    b.style.swayWeight = 0.3f;
    for (float side : {-1.0f, 1.0f})
        b.Extrude(T(side * 0.8f, 1.0f, 0.3f) * R(side * 60, Z) * R(90, Y),
                  {{-0.4f, 0}, {0.3f, 0}, {-0.3f, 0.8f}}, 0.05f);
    Style(b, {0.5f, 0.1f, 0.12f}, kFixed);
    b.Sphere(T(0, 1.1f, 1.75f) * S(0.55f, 0.25f, 0.4f), 8, 12);
    Style(b, {0.98f, 0.97f, 0.92f}, kFixed);
    for (int i = 0; i < 9; ++i) {
        // Nine teeth follow an arc round the jaw. The middle one (i = 4, a = 0) is furthest
        // forward at z = 2.10, and the outer two sit at about x = 0.45 and -0.45, z = 1.91.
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
    // The three boosters share the numbers of this floor ring, so that they read as one family;
    // change it in all of them.
    b.Torus(T(0, 0.05f, 0), 0.55f, 0.05f, 20, 5);
    return mesh;
}

MeshData BoosterHealth() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    // Two boxes with width and height swapped, 0.18 by 0.5 and 0.5 by 0.18, share one centre and
    // form a plus with equal arms.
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
    // Nine points trace the curved top from (0.45, 0.25) over (0, 0.5) to (-0.45, 0.25). The three
    // points after the loop carry on down the left side, to the tip at -0.6 and up the right, so
    // the outline must be filled in this order to stay free of crossings.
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

}  // namespace

// Appends rows without looking for an id that is already in the list. Several ids share one
// builder, so an edit to `ZombieKiller` shows under three names. "shield" is the bubble; the
// booster answers only to "booster_shield". The crown and the mouth ring are the two rows marked
// Authored.
void AddGameObjectKinds(std::vector<MeshKind>& kinds) {
    using F = MeshFit;
    kinds.insert(kinds.end(), {
                                  // Game objects.
                                  {"crown", Crown, F::Authored},
                                  {"shield_bubble", ShieldBubble, F::Unit},
                                  {"shield", ShieldBubble, F::Unit},
                                  {"bubble", Bubble, F::Unit},
                                  {"kraken_mouth", KrakenMouth, F::Authored},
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
                              });
}

}  // namespace app::meshes
