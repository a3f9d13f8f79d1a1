/*
 * Checks the mesh library without drawing: how a mesh id finds its kind, that the game's list of
 * kind ids agrees with the library's, and that the kinds build into sound geometry. The general
 * geometry tests walk app::MeshKinds(), so a new kind is covered once it is listed there. The
 * tests on standing height, sway and the far copy take kraken_octopus as their one sample.
 */
#include "app/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/content/MeshIds.h"

namespace {

TEST(MeshLibraryTest, ResolvesExactIdsThenTheLongestKindInsideThenNothing) {
    struct Case {
        const char* id;
        const char* kind;  // null: the fallback
        app::MeshMatch match;
    };
    // An exact id wins; otherwise the longest kind id found inside it does, whatever the case of
    // the letters. "prop_starfish" contains both "fish" and "starfish", four letters against
    // eight, so it is a starfish. An empty id contains nothing and falls back.
    const Case cases[] = {
        {"barrel", "barrel", app::MeshMatch::Exact},
        {"prop_barrel", "barrel", app::MeshMatch::Keyword},
        {"Prop_Barrel_Big", "barrel", app::MeshMatch::Keyword},
        {"prop_starfish", "starfish", app::MeshMatch::Keyword},       // not "fish"
        {"kraken_level_7", "kraken_level_7", app::MeshMatch::Exact},  // not "kraken"
        {"kraken_skin_horns", "skin_horns", app::MeshMatch::Keyword},
        {"boss_jellyfish", "jellyfish", app::MeshMatch::Keyword},
        {"booster_shield", "booster_shield", app::MeshMatch::Exact},  // not the bubble
        {"prop_unheard_of", nullptr, app::MeshMatch::Fallback},
        {"", nullptr, app::MeshMatch::Fallback},
    };
    for (const Case& c : cases) {
        const app::ResolvedMesh r = app::ResolveMeshKind(c.id);
        EXPECT_EQ(r.match, c.match) << c.id;
        if (c.kind) {
            // An ASSERT, because the next line reads through the pointer.
            ASSERT_NE(r.kind, nullptr) << c.id;
            EXPECT_STREQ(r.kind->id, c.kind) << c.id;
        } else {
            EXPECT_EQ(r.kind, nullptr) << c.id;
        }
    }
}

// Content is checked against the game's copy of the kind ids, without GL: the two must agree, or
// a mesh the window draws as the stand-in box would pass the content check (or the reverse).
TEST(MeshLibraryTest, TheContentCheckKnowsExactlyTheLibrarysKinds) {
    std::set<std::string> library, content;
    for (const app::MeshKind& kind : app::MeshKinds())
        library.insert(kind.id);
    for (std::string_view id : game::MeshKindIds())
        content.insert(std::string(id));
    // Compared in both directions, so that a failure names the very id that one side lacks.
    for (const std::string& id : library)
        EXPECT_TRUE(content.count(id)) << "add \"" << id << "\" to game/content/MeshIds.cpp";
    for (const std::string& id : content)
        EXPECT_TRUE(library.count(id)) << "\"" << id << "\" is no kind of the mesh library";
    // Equal lists are not enough: the matching must agree too. "prop_barrel" is known only through
    // the "barrel" inside it, and both sides have to find that.
    for (const char* id : {"prop_barrel", "Prop_Barrel_Big", "kraken_level_7", "nope", ""}) {
        EXPECT_EQ(game::IsKnownMeshId(id), app::ResolveMeshKind(id).kind != nullptr) << id;
    }
}

// Every kind: indices in range, finite unit normals, and triangles wound so that their face
// normal agrees with the vertex normals (the renderer culls by that order).
TEST(MeshLibraryTest, EveryKindIsAWellFormedMeshWoundOutwards) {
    for (const app::MeshKind& kind : app::MeshKinds()) {
        const app::MeshData mesh = app::BuildMesh(kind.id);
        ASSERT_FALSE(mesh.indices.empty()) << kind.id;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << kind.id;
        // Checked before the loop below uses the indices: an ASSERT ends the test before a bad one
        // could read past the vertices.
        for (uint32_t i : mesh.indices)
            ASSERT_LT(i, mesh.vertices.size()) << kind.id;
        for (const app::Vertex& v : mesh.vertices) {
            // A NaN or an infinity in one part carries over into the sum, so one check covers all
            // three.
            ASSERT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z)) << kind.id;
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << kind.id;
        }
        size_t agree = 0, faces = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const app::Vertex& a = mesh.vertices[mesh.indices[t]];
            const app::Vertex& b = mesh.vertices[mesh.indices[t + 1]];
            const app::Vertex& c = mesh.vertices[mesh.indices[t + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise:
            // (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Its length is twice the triangle's area.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle collapsed to a line or a point has no direction to compare, so it counts
            // neither for nor against.
            if (glm::length(face) < 1e-9f) continue;
            ++faces;
            if (glm::dot(face, a.normal + b.normal + c.normal) > 0.0f) ++agree;
        }
        // Up to about 3 faces in 100 may disagree. The comparison is strict, so a mesh whose
        // triangles are all collapsed fails, with 0 against 0.
        EXPECT_GT(static_cast<double>(agree), 0.97 * static_cast<double>(faces)) << kind.id;
    }
}

TEST(MeshLibraryTest, UnitKindsFitASphereOfDiameterOneAndKrakensStandOnTheOrigin) {
    for (const app::MeshKind& kind : app::MeshKinds()) {
        const app::MeshData mesh = app::BuildMesh(kind.id);
        if (kind.fit == app::MeshFit::Unit) {
            // Allows 0.24 to 0.76. The loop after it measures from the origin itself, so a mesh
            // built off centre is caught by the 0.75 limit.
            EXPECT_NEAR(mesh.BoundingRadius(), 0.5f, 0.26f) << kind.id;
            float radius = 0;
            for (const app::Vertex& v : mesh.vertices)
                radius = std::max(radius, glm::length(v.position));
            EXPECT_LE(radius, 0.75f) << kind.id;
        }
    }
    const app::MeshData kraken = app::BuildMesh("kraken_octopus");
    float lo = 1e9f, hi = -1e9f;
    for (const app::Vertex& v : kraken.vertices) {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    // The lowest point must be within 0.15 of the ground at y = 0, and the highest between 1.0 and
    // 1.5.
    EXPECT_NEAR(lo, 0.0f, 0.15f);
    EXPECT_NEAR(hi, 1.25f, 0.25f);
}

TEST(MeshLibraryTest, KrakensHaveSwayingLimbsAndRigidBodies) {
    const app::MeshData kraken = app::BuildMesh("kraken_octopus");
    size_t swaying = 0;
    for (const app::Vertex& v : kraken.vertices)
        swaying += v.sway.x > 0.5f;
    // More than a tenth of the vertices must sway, and the next check wants at least one that does
    // not, or the body would wave along with the limbs.
    EXPECT_GT(swaying, kraken.vertices.size() / 10);
    EXPECT_LT(swaying, kraken.vertices.size());
}

}  // namespace

namespace {

TEST(MeshLibraryTest, TheFarCopyOfAKrakenHasFarFewerTrianglesAndTheSameSize) {
    const app::MeshData full = app::BuildMesh("kraken_octopus");
    const app::MeshData far = app::BuildMesh("kraken_octopus", app::kFarDetail);
    // The far copy must have less than half the triangles, while its radius may differ by no more
    // than 0.1, so that swapping the two barely changes the size.
    EXPECT_LT(far.triangleCount() * 2, full.triangleCount());
    EXPECT_NEAR(far.BoundingRadius(), full.BoundingRadius(), 0.1f);
    // Building a far copy leaves the next build at full detail.
    EXPECT_EQ(app::BuildMesh("kraken_octopus").triangleCount(), full.triangleCount());
}

}  // namespace
