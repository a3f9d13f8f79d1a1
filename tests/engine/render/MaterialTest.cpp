/*
 * Checks that a Material stores colours and textures by property name, that its revision counter
 * moves with changes, and that a MeshRenderer hands out its materials by slot index. The tests
 * write through the setters and read back through the getters, the Has queries and the ordered
 * colors() and textures() lists. Each test builds the objects it checks.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

TEST(MaterialTest, ColoursAndTexturesAreSeparateNamedProperties) {
    Material m;
    const glm::vec4 red{1, 0, 0, 1};
    EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0.0f)) << "missing colour gives the fallback";
    EXPECT_EQ(m.GetColor("_Color", glm::vec4(1.0f)), glm::vec4(1.0f));
    EXPECT_EQ(m.GetTexture("_MainTex"), "");

    m.SetColor("_Color", red);
    m.SetTexture("_MainTex", "kraken_default_1");
    m.SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0, 1, 0, 1)) << "setting again replaces";
    // The second SetColor on a name must overwrite its entry; a list that merely appended would
    // hold 2 here.
    EXPECT_EQ(m.colors().size(), 1u);
    EXPECT_EQ(m.GetTexture("_MainTex"), "kraken_default_1");
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasColor("_MainTex"));
    EXPECT_FALSE(m.HasTexture("_Color"));
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
}

// Materials share the texts of the names they hold, never their values.
TEST(MaterialTest, MaterialsNamingTheSameThingsStayApart) {
    Material a("shell");
    Material b("shell");
    a.SetColor("_Color", {1, 0, 0, 1});
    b.SetColor("_Color", {0, 0, 1, 1});
    a.SetTexture("_MainTex", "kraken_default_1");
    b.SetTexture("_MainTex", "kraken_default_1");
    // Both materials hold this name and the same first value, so a value stored in common would
    // show up in a's texture below.
    b.SetTexture("_MainTex", "kraken_gold_2");
    a.SetColor("_EmissionColor", {0, 1, 0, 1});
    EXPECT_EQ(a.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.GetColor("_Color"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(a.GetTexture("_MainTex"), "kraken_default_1");
    EXPECT_EQ(b.GetTexture("_MainTex"), "kraken_gold_2");
    EXPECT_TRUE(a.HasColor("_EmissionColor"));
    EXPECT_FALSE(b.HasColor("_EmissionColor"));
    EXPECT_EQ(a.name, "shell");
    ASSERT_EQ(a.colors().size(), 2u);
    EXPECT_EQ(a.colors()[0].name, "_Color") << "in the order they were set";
    EXPECT_EQ(a.colors()[1].name, "_EmissionColor");
    ASSERT_EQ(b.textures().size(), 1u);
    EXPECT_EQ(b.textures()[0].textureId, "kraken_gold_2");

    Material moved(std::move(a));
    EXPECT_EQ(moved.GetColor("_EmissionColor"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(moved.GetTexture("_MainTex"), "kraken_default_1");
}

TEST(MaterialTest, EveryChangeBumpsTheRevision) {
    Material m;
    // Only the difference is checked, so the counter may start at any value: two setter calls must
    // add exactly 2.
    const unsigned start = m.revision();
    m.SetColor("_Color", glm::vec4(1.0f));
    m.SetTexture("_MainTex", "a");
    EXPECT_EQ(m.revision(), start + 2);
}

TEST(MaterialTest, RendererSlotsStartWithItsMaterial) {
    MeshRenderer r("octopus");
    EXPECT_EQ(r.materialCount(), 1u);
    // Compares addresses: slot 0 must be the renderer's own material member, not a copy of it.
    EXPECT_EQ(r.GetMaterial(0), &r.material);
    // An index equal to the count is already out of range and gives null.
    EXPECT_EQ(r.GetMaterial(1), nullptr);
    Material& second = r.AddMaterial();
    EXPECT_EQ(r.materialCount(), 2u);
    EXPECT_EQ(r.GetMaterial(1), &second);
    EXPECT_EQ(r.GetMaterial(2), nullptr);
}

}  // namespace
}  // namespace engine
