/*
 * Draws small scenes through a SceneRenderer into an offscreen window and judges the result in two
 * ways: by the pixels read back and by the counters in stats(). The fixture supplies a scene with
 * one camera and fog off; a test adds objects, calls FlushCreated, renders, then looks. Pixel
 * checks go through Drawn, which counts what differs from the background, or sample one spot per
 * object. The counters show what a picture can't: how many draws were spent and what was culled.
 * GalleryPicture runs only on request and leaves a file to look at.
 */
#include "app/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/platform/Screenshot.h"
#include "app/render/MeshLibrary.h"
#include "app/render/TextureSynth.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scene.h"
#include "tests/app/support/GlContext.h"

namespace {

// Square, so the view is as wide as it is high, and small enough for the window corner the tests
// draw into.
constexpr int kWidth = 160;
constexpr int kHeight = 160;
// The gallery is for a person: bigger.
constexpr int kGallerySize = 900;

class SceneRendererTest : public ::testing::Test {
protected:
    // Without OpenGL the skip leaves here with renderer_ and camera_ still null. The test body is
    // then not run, but TearDown is, so it has to cope with a half-built fixture.
    void SetUp() override {
        std::string error;
        window_ = apptest::OffscreenWindow(error);
        if (!window_) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        renderer_ = std::make_unique<app::SceneRenderer>();
        engine::GameObject& cam = scene_.CreateObject("Camera");
        // From above and in front, so flat things (the floor, a starfish) show too.
        cam.transform.SetLocalPosition({0, 4.0f, -4.0f});
        // The camera is about 5.3 units from this point. With a 45 degree field of view it sees
        // roughly 2.2 units to each side there, which is why the objects below stay within about
        // two units of the middle.
        cam.transform.LookAt({0, 0.5f, 0});
        camera_ = &cam.AddComponent<engine::Camera>();
        camera_->fieldOfView = 45;
        scene_.renderSettings.fog = false;
    }
    // The renderer goes first, while the shared window and its GL context are still open. The
    // window is not closed here, because later tests use it again.
    void TearDown() override {
        renderer_.reset();
        scene_.Teardown();
    }

    // Pixels unlike the clear colour of the frame.
    int Drawn() {
        renderer_->Render(scene_, kWidth, kHeight);
        const auto px = apptest::ReadPixels(kWidth, kHeight);
        int count = 0;
        // Three bytes a pixel, compared with the first one, the bottom left corner. That corner
        // therefore has to stay empty: an object covering it would turn the count round. The
        // differences of the three channels are added, so (10, 10, 4) off the background counts as
        // 24 and is still background.
        for (size_t i = 0; i < px.size(); i += 3) {
            if (std::abs(px[i] - px[0]) + std::abs(px[i + 1] - px[1]) +
                    std::abs(px[i + 2] - px[2]) >
                24)
                ++count;
        }
        return count;
    }

    // Borrowed from OffscreenWindow, which keeps it for the whole program.
    app::Window* window_ = nullptr;
    std::unique_ptr<app::SceneRenderer> renderer_;
    engine::Scene scene_;
    // Points into the camera object, which scene_ owns.
    engine::Camera* camera_ = nullptr;
};

TEST_F(SceneRendererTest, EveryMeshKindAndAnUnknownOneDrawSomethingFacingTheCamera) {
    engine::GameObject& object = scene_.CreateObject("Thing");
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    mesh.material.SetColor("_Color", {0.9f, 0.3f, 0.2f, 1.0f});
    scene_.FlushCreated();
    std::vector<std::string> kinds;
    for (const app::MeshKind& kind : app::MeshKinds())
        kinds.push_back(kind.id);
    kinds.push_back("prop_nothing_known");
    for (const std::string& kind : kinds) {
        // One object serves for all kinds: the renderer must notice a changed mesh id on an object
        // it has drawn before.
        mesh.mesh = kind;
        // Scale the mesh to about two units across, in front of the camera.
        const app::MeshData data = app::BuildMesh(kind);
        // A radius of 0.5 gives a scale of 2.4, so the drawn radius is 1.2. The lower bound keeps
        // a mesh without extent from dividing by zero.
        object.transform.SetLocalScale(glm::vec3(1.2f / std::max(data.BoundingRadius(), 0.01f)));
        // Thin kinds (a crest seen edge-on) cover few pixels: this is about drawing at all.
        EXPECT_GT(Drawn(), 12) << kind;
    }
}

TEST_F(SceneRendererTest, CullsWhatIsBehindTheCameraAndBatchesOneKindIntoOneDraw) {
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& o = scene_.CreateObject("Rock");
        o.AddComponent<engine::MeshRenderer>("rock");
        // Four rows of five: x runs from -2 to 2 and z from 0 to 6. Rock 7 stands at x 0, z 2.
        o.transform.SetLocalPosition(
            {static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i / 5) * 2.0f});
    }
    engine::GameObject& behind = scene_.CreateObject("Behind");
    behind.AddComponent<engine::MeshRenderer>("rock");
    // The camera is at z -4 and looks towards positive z, so this one is well behind it.
    behind.transform.SetLocalPosition({0, 0, -20});
    scene_.FlushCreated();
    renderer_->Render(scene_, kWidth, kHeight);
    // A culled object is not counted as an instance: 21 rocks make 20 and 1.
    EXPECT_EQ(renderer_->stats().instances, 20);
    EXPECT_EQ(renderer_->stats().culled, 1);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

TEST_F(SceneRendererTest, IdsOfOneKindShareItsDrawAndUnknownIdsTheFallbacks) {
    // The first three ids all mean the rock, whatever stands around the word and whether or not it
    // has a capital. The last two match nothing and share the fallback mesh, so five objects need
    // two draws.
    const char* ids[] = {"rock", "prop_rock_big", "Rock_small", "prop_nothing_a", "prop_nothing_b"};
    float x = -2.0f;
    for (const char* id : ids) {
        engine::GameObject& o = scene_.CreateObject(id);
        o.AddComponent<engine::MeshRenderer>(id);
        o.transform.SetLocalPosition({x, 0, 0});
        o.transform.SetLocalScale(glm::vec3(0.6f));
        x += 1.0f;
    }
    scene_.FlushCreated();
    renderer_->Render(scene_, kWidth, kHeight);
    EXPECT_EQ(renderer_->stats().instances, 5);
    EXPECT_EQ(renderer_->stats().drawCalls, 2);
}

TEST_F(SceneRendererTest, OneKindWithManyTexturesIsOneDrawAndEachShowsItsOwn) {
    // More textures than the texture array first holds, so it grows between frames too.
    constexpr int kCount = 20;
    // Kept to find the balls again after drawing, so the objects must not move in memory while the
    // scene creates more.
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < kCount; ++i) {
        const std::string id = "test_texture_" + std::to_string(i);
        app::TextureRecipe recipe;
        recipe.pattern = app::TexturePattern::Plain;
        recipe.a = i % 2 ? glm::vec3(0.1f, 0.2f, 1.0f) : glm::vec3(1.0f, 0.2f, 0.1f);
        renderer_->SetTextureRecipe(id, recipe);
        engine::GameObject& o = scene_.CreateObject("Ball");
        o.AddComponent<engine::MeshRenderer>("sphere").material.SetTexture("_MainTex", id);
        o.transform.SetLocalPosition(
            {static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i / 5) * 1.2f});
        o.transform.SetLocalScale(glm::vec3(0.3f));
        balls.push_back(&o);
        // Draws once with 11 balls, so the other nine textures arrive when the array is already in
        // use. The colours checked at the end cover both the early layers and the late ones.
        if (i == kCount / 2) {
            scene_.FlushCreated();
            renderer_->Render(scene_, kWidth, kHeight);
        }
    }
    scene_.FlushCreated();
    renderer_->Render(scene_, kWidth, kHeight);
    EXPECT_EQ(renderer_->stats().instances, kCount);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().meshes, 1);
    const auto px = apptest::ReadPixels(kWidth, kHeight);
    for (int i = 0; i < kCount; ++i) {
        // The screen point has its origin at the bottom left, like the rows from ReadPixels, so y
        // needs no flipping.
        const glm::vec3 at =
            camera_->WorldToScreenPoint(balls[static_cast<size_t>(i)]->transform.position());
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Stops the test before a point off the picture could index outside the pixels.
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << i;
        const size_t p = static_cast<size_t>((y * kWidth + x) * 3);
        if (i % 2) {
            EXPECT_GT(px[p + 2], px[p]) << "ball " << i << " should be blue";
        } else {
            EXPECT_GT(px[p], px[p + 2]) << "ball " << i << " should be red";
        }
    }
}

TEST_F(SceneRendererTest, DisabledRenderersAndInactiveObjectsDrawNothing) {
    engine::GameObject& a = scene_.CreateObject("A");
    auto& ra = a.AddComponent<engine::MeshRenderer>("sphere");
    engine::GameObject& b = scene_.CreateObject("B");
    b.AddComponent<engine::MeshRenderer>("sphere");
    // Both objects are created fully before they are switched off, one by its component and the
    // other as a whole object.
    scene_.FlushCreated();
    ra.SetEnabled(false);
    b.SetActive(false);
    EXPECT_EQ(Drawn(), 0);
}

TEST_F(SceneRendererTest, FogHidesFarThingsInTheFogColour) {
    engine::GameObject& o = scene_.CreateObject("Far");
    o.AddComponent<engine::MeshRenderer>("cube").material.SetColor("_Color", {1, 0, 0, 1});
    // Almost straight along the camera's view, about 66 units away. Its size makes up for the
    // distance, so without fog it covers plenty of pixels.
    o.transform.SetLocalPosition({0, -40, 45});
    o.transform.SetLocalScale(glm::vec3(20));
    scene_.FlushCreated();
    EXPECT_GT(Drawn(), 1000);
    scene_.renderSettings.fog = true;
    scene_.renderSettings.fogDensity = 0.2f;
    // Density times distance is about 13, which leaves nothing of the red. Zero also needs the
    // background to have the fog's colour, or the cube would stand out as a silhouette.
    EXPECT_EQ(Drawn(), 0);
}

TEST_F(SceneRendererTest, ParticlesDrawAsQuadsAndLabelsComeOutOnTheScreen) {
    engine::GameObject& fx = scene_.CreateObject("Burst");
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.burstCount = 30;
    // With no steady emission the burst is the only source, and a lifetime of 5 outlasts the 0.1
    // step, so exactly 30 particles are alive when drawn.
    ps.emissionRate = 0;
    ps.startSpeed = 0.5f;
    ps.startSize = 0.6f;
    ps.startLifetime = 5;
    ps.startColor = {1, 1, 0, 1};
    fx.AddComponent<engine::ParticleSystemRenderer>();
    fx.transform.SetLocalPosition({0, 0.5f, 0});
    engine::GameObject& named = scene_.CreateObject("Bot");
    named.AddComponent<engine::WorldLabel>("Nemo");
    named.transform.SetLocalPosition({0, 1.5f, 0});
    scene_.FlushCreated();
    scene_.Step(0.1);
    EXPECT_GT(Drawn(), 100);
    EXPECT_EQ(renderer_->stats().particles, 30);
    ASSERT_EQ(renderer_->labels().size(), 1u);
    const auto& label = renderer_->labels()[0];
    EXPECT_EQ(label.text, "Nemo");
    // Above the middle of the screen (y runs down from the top).
    EXPECT_NEAR(label.position.x, kWidth / 2.0f, 1.0f);
    EXPECT_LT(label.position.y, kHeight / 2.0f);
}

TEST_F(SceneRendererTest, ParticlesUnderASwitchedOffContainerDrawNothing) {
    // The deep layer's water effects: a container of particle systems turned off at the surface.
    engine::GameObject& effects = scene_.CreateObject("WaterEffects");
    // Only the parent gets switched off below; the particle system and its own object stay on, so
    // the renderer has to respect the whole chain of parents.
    engine::GameObject& fx = scene_.CreateObject("Bubbles", &effects);
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.burstCount = 30;
    ps.emissionRate = 0;
    ps.startSize = 0.6f;
    ps.startLifetime = 5;
    fx.transform.SetLocalPosition({0, 0.5f, 0});
    scene_.FlushCreated();
    scene_.Step(0.1);
    // Shows that the particles are visible to begin with, so the zero afterwards comes from the
    // switch.
    EXPECT_GT(Drawn(), 100);
    effects.SetActive(false);
    EXPECT_EQ(Drawn(), 0);
}

// Not a check: writes every mesh kind in a grid to a picture for a person to look at.
TEST_F(SceneRendererTest, GalleryPicture) {
    const char* out = std::getenv("ABYSS_GALLERY");
    if (!out) GTEST_SKIP() << "set ABYSS_GALLERY=FILE.png to write the gallery";
    const auto& kinds = app::MeshKinds();
    const int columns = 10;
    int i = 0;
    for (const app::MeshKind& kind : kinds) {
        engine::GameObject& o = scene_.CreateObject(kind.id);
        auto& r = o.AddComponent<engine::MeshRenderer>(kind.id);
        r.material.SetColor("_Color",
                            {0.5f + 0.5f * std::sin(static_cast<float>(i)), 0.5f, 0.8f, 1.0f});
        r.material.SetTexture("_MainTex", std::string("tex_") + kind.id);
        const app::MeshData data = app::BuildMesh(kind.id);
        // A radius of 0.9 makes a mesh at most 1.8 across, which keeps neighbours apart on the
        // grid's spacing of 2.
        o.transform.SetLocalScale(glm::vec3(0.9f / std::max(data.BoundingRadius(), 0.01f)));
        // Ten columns centred on x 0, from -9 to 9, with rows going away from the camera. Kind 23
        // lands at x -3, z 4.
        o.transform.SetLocalPosition({static_cast<float>(i % columns) * 2.0f - 9.0f, 0.0f,
                                      static_cast<float>(i / columns) * 2.0f});
        o.transform.SetLocalEulerAngles({0, 200, 0});
        ++i;
    }
    camera_->transform().SetLocalPosition({0, 14, -12});
    camera_->transform().LookAt({0, 0, 7});
    scene_.FlushCreated();
    // The picture is wider than the part of the window that tests may draw into, so it gets its
    // own framebuffer, with a depth buffer so that nearer meshes hide farther ones.
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kGallerySize, kGallerySize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kGallerySize, kGallerySize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    renderer_->Render(scene_, kGallerySize, kGallerySize);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    std::string error;
    EXPECT_TRUE(app::WriteScreenshot(out, kGallerySize, kGallerySize, error)) << error;
    // Back to the window's framebuffer before deleting this one: the context is shared, and the
    // next test draws into whatever is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
}

}  // namespace
