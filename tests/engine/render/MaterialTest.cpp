/*
 * Checks that a material keeps colours and textures under separate names with a fallback for
 * missing ones, counts its changes, and takes slot 0 of the renderer that holds it.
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
    EXPECT_EQ(m.colors().size(), 1u);
    EXPECT_EQ(m.GetTexture("_MainTex"), "kraken_default_1");
    // HasProperty accepts a name of either kind, while HasColor and HasTexture reject a name
    // stored as the other kind.
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasColor("_MainTex"));
    EXPECT_FALSE(m.HasTexture("_Color"));
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
}

TEST(MaterialTest, EveryChangeBumpsTheRevision) {
    Material m;
    // Measured against the starting value, so the test does not depend on where the count begins.
    const unsigned start = m.revision();
    m.SetColor("_Color", glm::vec4(1.0f));
    m.SetTexture("_MainTex", "a");
    EXPECT_EQ(m.revision(), start + 2);
}

TEST(MaterialTest, RendererSlotsStartWithItsMaterial) {
    MeshRenderer r("octopus");
    r.additionalMaterials.resize(1);
    EXPECT_EQ(r.materialCount(), 2u);
    // Extra materials shift by one, so slot 1 is additionalMaterials[0]; past the last slot the
    // result is null.
    EXPECT_EQ(r.GetMaterial(0), &r.material);
    EXPECT_EQ(r.GetMaterial(1), &r.additionalMaterials[0]);
    EXPECT_EQ(r.GetMaterial(2), nullptr);
}

}  // namespace
}  // namespace engine
