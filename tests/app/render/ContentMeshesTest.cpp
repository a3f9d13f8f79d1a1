#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/render/MeshLibrary.h"
#include "engine/render/Renderer.h"
#include "tests/game/support/GameFixture.h"

namespace {

using ContentMeshesTest = game::testing::GameFixture;

// A mesh id no kind matches draws as the grey stand-in box: every id the shipped game uses must
// have a look of its own.
TEST_F(ContentMeshesTest, EveryMeshTheShippedGameUsesHasAKind) {
    game::GameWorld& world = Build();
    Step(2);
    std::set<std::string> unmatched;
    for (const auto& object : world.scene.objects()) {
        std::vector<engine::MeshRenderer*> renderers;
        object->GetComponentsInChildren(renderers, true);
        for (const engine::MeshRenderer* r : renderers) {
            if (app::ResolveMeshKind(r->mesh).match == app::MeshMatch::Fallback)
                unmatched.insert(r->mesh.str() + " on " + r->gameObject().name);
        }
    }
    EXPECT_TRUE(unmatched.empty()) << [&] {
        std::string all;
        for (const std::string& s : unmatched)
            all += s + "\n";
        return all;
    }();
}

}  // namespace
