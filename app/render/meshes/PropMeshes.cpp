// The props of both layers, each about a unit, standing on y = 0.
#include "app/render/meshes/MeshParts.h"

namespace app::meshes {

namespace {

// Builds the body, then three legs and a claw for each side by mirroring x with side, and last the
// eyes, which replace the style.
MeshData Crab() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Sphere(T(0, 0.45f, 0) * S(0.7f, 0.3f, 0.55f), 7, 10);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float z = -0.3f + 0.25f * static_cast<float>(i);
            b.style.swayWeight = 0.2f;
            // Phases come out as -1, 0, 1 on one side and 1, 2, 3 on the other, so neighbouring
            // legs move out of step.
            b.style.swayPhase = static_cast<float>(i) + side;
            b.Tube(
                {{side * 0.55f, 0.4f, z}, {side * 0.95f, 0.5f, z}, {side * 1.15f, 0.0f, z + 0.05f}},
                {0.07f, 0.06f, 0.03f}, 4);
        }
        // The claw arm sways half as much as the legs and keeps the phase of the last leg, 1 or 3.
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
    // Spines start at the top and work down: y falls from 1 to -0.3, so the underside stays bare.
    // Each is turned about 137.5 degrees from the one before, which keeps them from lining up in
    // columns.
    for (int i = 0; i < 20; ++i) {
        const float y = 1.0f - static_cast<float>(i) / 19.0f * 1.3f;
        // The radius of the unit sphere's slice at height y; the clamp keeps rounding near y = 1
        // from handing sqrt a negative number.
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float a = static_cast<float>(i) * 2.399963f;
        const glm::vec3 d = glm::normalize(glm::vec3(std::cos(a) * r, y, std::sin(a) * r));
        // Read right to left: scale a thin spine along +Y, turn +Y onto d, then move it out from
        // the body's centre. The 0.35 is less than the body's smallest radius, 0.38, so the root
        // of each spine is hidden inside.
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
    // The profile is a list of radii from foot to lip, spaced 0.22 apart, so the jar is 7 * 0.22 =
    // 1.54 high and widest at 0.44. The loop bound must match the number of radii.
    for (int i = 0; i < 8; ++i) {
        pts.push_back({0, static_cast<float>(i) * 0.22f, 0});
        radii.push_back(profile[i]);
    }
    b.Tube(pts, radii, 10);
    Style(b, glm::vec3(0.8f));
    // The foot disc has the profile's first radius, 0.15; change the two together.
    b.Cylinder(T(0, 0, 0) * S(0.15f, 0.02f, 0.15f), 1, 1, 12);
    for (float side : {-1.0f, 1.0f})
        b.Tube({{side * 0.14f, 1.4f, 0}, {side * 0.38f, 1.35f, 0}, {side * 0.35f, 1.05f, 0}},
               {0.04f, 0.04f, 0.04f}, 5);
    // The band is a fixed colour, so it stays dark whatever colour the jar is given.
    Style(b, {0.2f, 0.12f, 0.08f}, kFixed);
    b.Torus(T(0, 0.75f, 0), 0.44f, 0.025f, 20, 4);
    return mesh;
}

MeshData Cannon() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    // Turning +Y by 75 degrees about X points the barrel towards +z, 15 degrees above level. From
    // its breech at z = -0.6 the 1.6 length puts the muzzle near y = 0.96, z = 0.95.
    b.Cylinder(T(0, 0.55f, -0.6f) * R(75, X) * S(0.28f, 1.6f, 0.28f), 1.0f, 0.75f, 14);
    Style(b, {0.45f, 0.3f, 0.18f}, kFixed);
    b.Box(T(0, 0.28f, -0.3f) * S(0.35f, 0.16f, 0.55f), 0.1f);
    // The quarter turn lays each wheel's axle along +x. A wheel is 0.1 thick and grows from its
    // base, so starting at x - 0.05 centres it on x; height and radius are both 0.18, so it
    // touches the ground.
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
    // At -30 degrees this arm goes up and out to +x, ending near (0.5, 1.48), beside the trident's
    // shaft at x = 0.48. The other arm, at 150 degrees, hangs down and out.
    b.Cylinder(T(0.25f, 1.05f, 0) * R(-30, Z) * S(0.07f, 0.5f, 0.07f), 1, 1, 6);
    b.Cylinder(T(-0.25f, 1.05f, 0) * R(150, Z) * S(0.07f, 0.45f, 0.07f), 1, 1, 6);
    // A trident in the raised hand.
    b.Cylinder(T(0.48f, 0.7f, 0) * S(0.03f, 1.3f, 0.03f), 1, 1, 5);
    // The prongs start at 1.9, a little below the shaft's top at 2.0, so they overlap it and leave
    // no gap.
    for (float x : {-0.1f, 0.0f, 0.1f})
        b.Cylinder(T(0.48f + x, 1.9f, 0) * S(0.025f, 0.2f, 0.025f), 1, 0, 4);
    return mesh;
}

// The hull is 3.2 long with its bow at +z. Each level above it is smaller and set 0.1 further
// back, and dips slightly into the one below so that no gap shows.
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
    // Half a width of 0.56 against the hull's 0.55 lets the red band stand out from the sides
    // instead of lying in the same plane.
    b.Box(T(0, 0.12f, 0) * S(0.56f, 0.1f, 1.85f), 0.2f, 2);
    Style(b, {0.95f, 0.95f, 0.92f}, kFixed);
    b.Box(T(0, 1.15f, -1.45f) * S(0.45f, 0.3f, 0.3f), 0.1f);
    Style(b, glm::vec3(0.75f));
    // Four tanks lie along z, each 0.5 long and centred on its z by the 0.25 offset. After the
    // turn the local z scale is the height, so they are 0.3 wide and 0.2 high to each side of the
    // axis; the axis is at the hull's top, 0.85, which hides the lower halves.
    for (float z : {-0.8f, -0.1f, 0.6f, 1.3f})
        b.Cylinder(T(0, 0.85f, z - 0.25f) * R(90, X) * S(0.3f, 0.5f, 0.2f), 1, 1, 10);
    Style(b, {0.2f, 0.2f, 0.2f}, kFixed);
    b.Cylinder(T(0, 1.4f, -1.55f) * S(0.1f, 0.5f, 0.1f), 1, 1, 8);
    return mesh;
}

MeshData Shell() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A scallop: ribbed fan of flattened lobes and a small hinge.
    for (int i = 0; i < 7; ++i) {
        // Seven lobes from -65 to 65 degrees, about 21.7 apart. Each is pushed out along z before
        // it is turned, so they all fan from the hinge, and the alternating tint makes the ribs.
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
    // Nine shrinking balls wind one and a half turns (540 degrees) up the axis, 67.5 degrees
    // apart. The radius goes from 0.45 down to 0.09, and the offset is half of it, so each ball
    // still covers the axis and the shell has no hole down its middle.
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
        // The middle point gets 0.55 of the height but 0.4 of the sideways reach, so a stalk rises
        // first and then leans out: the tip (0.55, 1.1, 0.2) bends at (0.22, 0.605, 0.08).
        const glm::vec3 mid = tip * glm::vec3(0.4f, 0.55f, 0.4f);
        // Set again on each pass, because the Style calls below put the sway back to zero.
        b.style.swayWeight = 0.12f;
        b.style.swayPhase = static_cast<float>(i++);
        b.Tube({{0, 0, 0}, mid, tip}, {0.14f, 0.1f, 0.07f}, 5, true);
        Style(b, glm::vec3(1.2f));
        b.Sphere(glm::translate(glm::mat4(1.0f), tip) * S(0.11f), 4, 6);
        Style(b, glm::vec3(1.0f));
    }
    return mesh;
}

// One large block with two smaller ones pushed into its sides. The different turns keep their
// faces from lining up, and the darker tint sets the small ones apart.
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
    // Two tapered halves meet at y = 0.5 to give the bulge: the lower widens from 0.42 to 0.483,
    // the upper narrows from 0.48 to about 0.418. Change one half and the other must follow, or a
    // step shows at the seam.
    b.Cylinder(S(0.42f, 0.5f, 0.42f), 1.0f, 1.15f, 12, true);
    b.Cylinder(T(0, 0.5f, 0) * S(0.48f, 0.5f, 0.48f), 1.0f, 0.87f, 12, true);
    Style(b, {0.35f, 0.35f, 0.38f}, kFixed);
    // Hoop radii follow the bulge: the factor is 1 at y = 0.5, giving 0.5, and 0.24 at the two
    // outer hoops, giving about 0.47.
    for (float y : {0.12f, 0.5f, 0.88f})
        b.Torus(T(0, y, 0), 0.46f + 0.04f * (1.0f - std::abs(y - 0.5f) * 2.0f), 0.03f, 12, 3);
    return mesh;
}

MeshData Anchor() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(T(0, 0.15f, 0) * S(0.07f, 1.2f, 0.07f), 1, 1, 8);
    // The crossbar starts at x = -0.4 and is 0.8 long, so it is centred on the shank.
    b.Cylinder(T(-0.4f, 1.05f, 0) * R(-90, Z) * S(0.06f, 0.8f, 0.06f), 1, 1, 8);
    b.Torus(T(0, 1.45f, 0) * R(90, X), 0.14f, 0.04f, 10, 4);
    // The arms: a half ring at the bottom with flukes.
    std::vector<glm::vec3> arc;
    // The half ring runs from (-0.55, 0.6) through its lowest point (0, 0.15), where the shank
    // begins, to (0.55, 0.6).
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::mix(-kPi * 0.5f, kPi * 0.5f, static_cast<float>(i) / 8.0f);
        arc.push_back({std::sin(a) * 0.55f, 0.6f - std::cos(a) * 0.45f, 0});
    }
    b.Tube(arc, std::vector<float>(arc.size(), 0.08f), 6);
    // The flukes grow from the ring's two ends and lean 30 degrees in towards the shank, so their
    // position has to follow the arc's numbers.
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
    // A whole cylinder serves as the arched lid. Its axis lies on the box's top edge, y = 0.6, and
    // its radius equals the box's half depth, so the lower half disappears inside the box.
    b.Cylinder(T(-0.6f, 0.6f, 0) * R(-90, Z) * S(0.4f, 1.2f, 0.4f), 1, 1, 12);
    Style(b, {0.85f, 0.7f, 0.2f}, kFixed);
    b.Box(T(0, 0.6f, 0.41f) * S(0.09f, 0.12f, 0.03f), 0.2f);
    // The bands are 0.02 deeper than the box at front and back, so they stand out from its faces.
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
    // The slats reach 0.52 where the box stops at 0.5, so they are seen as raised edges.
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
    // The mast starts at deck height and ends at y = 2.15; Ship hangs its sail at this same z.
    b.Cylinder(T(0, 0.75f, 0.35f) * S(0.04f, 1.4f, 0.04f), 1, 1, 6);
    return mesh;
}

MeshData Ship() {
    // Starts from the finished boat and adds a sail to the same mesh. The sail is centred on the
    // boat's mast at z = 0.35, so moving the mast means moving the sail.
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
    // The tower rises from inside the hull, and the thin mast after it starts at 1.3, below the
    // tower's top of 1.4, so both joints are covered.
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
    // Set after Style, which zeroes the sway. The tail gets a larger weight than the body.
    b.style.swayWeight = 0.15f;
    b.Sphere(T(0, 0.4f, 0) * S(0.15f, 0.3f, 0.5f), 8, 12);
    b.style.swayWeight = 0.5f;
    // The quarter turn about Y puts the outline in the fish's upright plane with its +x pointing
    // backwards. The point at -0.25 lands at z = -0.3, inside the body, and the two fins end at z
    // = -0.7.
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
    // Even points are the tips at 0.6 and odd ones the notches at 0.22, 36 degrees apart, which
    // makes five arms.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10.0f * 2.0f * kPi;
        const float r = i % 2 ? 0.22f : 0.6f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    // The outline is drawn upright in x and y; the turn lays it flat.
    b.Extrude(T(0, 0.06f, 0) * R(-90, X), star, 0.06f);
    return mesh;
}

MeshData Seaweed() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Four blades stand around a small ring. The angle a places a blade, shifts its wave and sets
    // its sway phase, so no two bend alike; odd blades are taller, 1.9 against 1.6, and lighter.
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
    // The bottle lies along +z, its axis one radius (0.2) above the ground. The pieces join end to
    // end: the body stops at z = 0.5, the shoulder narrows to 0.2 * 0.35 = 0.07 at z = 0.8, and
    // the cork continues with that radius.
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
    // The horizontal part of d has length 1 before normalizing and y stays within -1 to 1, so the
    // horns keep within 45 degrees of the equator. They start 0.45 from the centre, inside the 0.5
    // ball.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 2.4f;
        const float y = std::cos(static_cast<float>(i) * 0.9f);
        const glm::vec3 d = glm::normalize(glm::vec3(std::cos(a), y, std::sin(a)));
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.7f, 0) + d * 0.45f) *
                            glm::mat4_cast(glm::rotation(Y, d)) * S(0.06f, 0.2f, 0.06f);
        b.Cylinder(m, 1, 0.7f, 6);
    }
    Style(b, glm::vec3(0.5f));
    // The stem ends at 0.3, inside the ball, whose lowest point is 0.2.
    b.Cylinder(S(0.03f, 0.3f, 0.03f), 1, 1, 6);
    return mesh;
}

MeshData Pipe() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    b.Cylinder(T(0, 0.35f, -1.0f) * R(90, X) * S(0.35f, 2.0f, 0.35f), 1, 1, 14);
    Style(b, glm::vec3(0.7f));
    // Each flange is 0.12 long and centred on its z, so it reaches 0.01 past the pipe's end at 1.0
    // and the two end faces don't coincide.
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
    // Cone and lamp each begin inside the part below, at 0.7 under the float's top of 0.8 and at
    // 1.15 under the cone's top of 1.2.
    b.Cylinder(T(0, 0.7f, 0) * S(0.25f, 0.5f, 0.25f), 1.0f, 0.6f, 10);
    Style(b, {1.0f, 0.9f, 0.3f}, kFixed);
    b.Sphere(T(0, 1.25f, 0) * S(0.1f), 6, 8);
    return mesh;
}

MeshData Lighthouse() {
    MeshData mesh;
    MeshBuilder b(mesh);
    for (int i = 0; i < 4; ++i) {
        // Odd storeys take the material's colour and even ones a fixed near-white, which gives the
        // stripes.
        Style(b, i % 2 ? glm::vec3(1.0f) : glm::vec3(0.95f, 0.95f, 0.95f), i % 2 ? 0.0f : kFixed);
        const float y = static_cast<float>(i) * 0.9f;
        // A storey's top radius is the next one's bottom radius (0.7 to 0.62, then 0.62 to 0.54),
        // so the wall is unbroken. Four storeys of 0.9 end at 3.6, where the lamp room stands.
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
    // Wheels are centred on x by half their 0.12 thickness and touch the ground, their height
    // being equal to their radius.
    for (float x : {-0.42f, 0.42f})
        for (float z : {-0.6f, 0.6f})
            b.Cylinder(T(x - 0.06f, 0.2f, z) * R(-90, Z) * S(0.2f, 0.12f, 0.2f), 1, 1, 10);
    return mesh;
}

MeshData Pillar() {
    MeshData mesh;
    MeshBuilder b(mesh);
    Style(b, glm::vec3(1.0f));
    // The shaft narrows by a tenth towards the top; the two slabs overlap its ends.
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
    // Dark balls sunk into the face stand in for eye sockets; they come out just past the surface,
    // enough to show.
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
        // Spokes reach 1.0 from the hub and the rim's outer edge is at 0.78, so the last 0.22 of
        // each sticks out as a handle.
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
        // Read right to left: the leaf is raised by its half height so that its foot is at the
        // origin, tilted outwards by 25 degrees, then turned to its place. Raising it after the
        // tilt would pull the feet apart.
        b.Sphere(R(a, Y) * R(25, X) * T(0, 0.55f, 0) * S(0.12f, 0.55f, 0.04f), 6, 8);
    }
    return mesh;
}

}  // namespace

// Appends to the kinds already gathered, so the order of the calls and of these rows is the order
// of the list. Several names share one generator, and changing Crate, for instance, changes both
// "crate" and "box". The generators are local to this namespace block, so a new one needs a row
// here to be reached.
void AddPropKinds(std::vector<MeshKind>& kinds) {
    using F = MeshFit;
    kinds.insert(kinds.end(), {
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
                              });
}

}  // namespace app::meshes
