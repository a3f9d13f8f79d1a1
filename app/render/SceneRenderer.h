#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/Gl.h"
#include "app/render/GlProgram.h"
#include "app/render/TextureSynth.h"

namespace engine {
class Camera;
class GameObject;
class Light;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
class Renderer;
class Scene;
class WorldLabel;
}  // namespace engine

namespace app {

// Draws what a scene holds with OpenGL 3.3: every live mesh renderer by its mesh kind (one
// instanced draw per mesh, its textures layers of one array; culled against the camera's
// frustum), lights, exponential fog, particle systems as camera-facing quads; world labels come
// out as screen positions for the UI layer. A warm frame allocates nothing. Needs a current GL
// context for its whole life.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int culled = 0;
        long triangles = 0;
        int particles = 0;
        int meshes = 0;  // distinct meshes drawn (a coarse copy counts apart)
    };

    // A world label placed on the screen: pixels from the top-left, the line height in pixels.
    struct ScreenLabel {
        glm::vec2 position{0.0f};
        float pixelHeight = 0.0f;
        float depth = 0.0f;
        std::string_view text;  // the label's own text, valid until the scene changes it
        glm::vec4 color{1.0f};
        int sortingOrder = 0;
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the bound framebuffer of width × height pixels. The camera is the scene's first
    // live camera (its pixel size is set to the framebuffer's); without one, a view from above.
    void Render(engine::Scene& scene, int width, int height);

    // The recipe for a texture id, used instead of the one its name implies. Set before the
    // texture is first drawn.
    void SetTextureRecipe(const std::string& id, const TextureRecipe& recipe) {
        recipes_[id] = recipe;
    }

    // Builds every mesh kind of the library and every texture with a recipe now, so that the
    // first frame showing one does not stall (and allocate) building it.
    void Preload();

    const Stats& stats() const { return stats_; }
    // The world labels of the last frame, far ones first.
    const std::vector<ScreenLabel>& labels() const { return labels_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        float radius = 1.0f;
        int far = -1;  // the coarser copy drawn when the thing is small on screen; itself if none
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 color0;
        glm::vec4 color1;
        glm::vec4 params;  // animation time, move blend, eat, swim up
        glm::vec4 look;    // the texture's layer
    };
    struct Batch {
        int mesh = 0;
        bool transparent = false;
        int sortingOrder = 0;
        std::vector<Instance> instances;
    };
    struct AnimState {
        float time = 0.0f;
        float eat = 0.0f;
        float swimUp = 0.0f;
        long frame = 0;
    };

    // What the scene holds to draw, found once and again only when its objects or components
    // change; each frame reads these lists, in the scene's order, instead of the whole scene.
    struct Registered {
        const engine::Scene* scene = nullptr;
        uint64_t version = 0;
        std::vector<std::pair<const engine::GameObject*, const engine::MeshRenderer*>> meshes;
        std::vector<AnimState> anim;  // each mesh renderer's animation clock
        std::vector<std::pair<const engine::GameObject*, const engine::Light*>> lights;
        struct Particles {
            const engine::GameObject* object;
            const engine::ParticleSystem* system;
            const engine::ParticleSystemRenderer* renderer;
        };
        std::vector<Particles> particles;
        std::vector<std::pair<const engine::GameObject*, const engine::WorldLabel*>> labels;
        std::vector<engine::Camera*> cameras;  // the first camera of each object that has one
    };
    void Register(engine::Scene& scene);
    engine::Camera* FindCamera() const;

    int MeshIndex(const std::string& kind);
    int Upload(const struct MeshData& data);
    int TextureIndex(const std::string& id);
    void Collect(engine::Scene& scene, const glm::mat4& viewProjection, const glm::vec3& eye);
    void DrawBatches(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& eye,
                     engine::Scene& scene);
    void DrawParticles(engine::Scene& scene, const glm::mat4& view, const glm::mat4& projection,
                       const glm::vec3& eye);
    void CollectLabels(engine::Scene& scene, const engine::Camera& camera, int height);
    glm::vec4 AnimationParams(const engine::Renderer& renderer, AnimState& s, engine::Scene& scene);

    GlProgram meshProgram_;
    GlProgram particleProgram_;
    std::vector<GpuMesh> meshes_;
    std::unordered_map<std::string, int> meshByKind_;
    // Every texture is a 64 × 64 layer of one array, kept on the CPU too for when it grows.
    GLuint textureArray_ = 0;
    size_t textureLayers_ = 0;
    std::vector<std::vector<uint8_t>> texturePixels_;
    bool mipmapsStale_ = false;
    std::unordered_map<std::string, int> textureById_;
    std::unordered_map<std::string, TextureRecipe> recipes_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    struct ParticleVertex {
        glm::vec2 corner;
        glm::vec4 positionSize;
        glm::vec4 color;
    };
    GLuint particleVao_ = 0, particleBuffer_ = 0;
    size_t particleCapacity_ = 0;
    std::vector<int> batchOf_;  // per mesh and opaque / see-through, its batch, or -1
    std::vector<Batch> batches_;
    // Per mesh, how many registered renderers could be drawn with it (as themselves or as the
    // coarse copy of theirs): the most instances its batches can get in a frame.
    std::vector<size_t> meshUsers_;
    // Per mesh and opaque / see-through without a batch yet, the room its batch will take.
    std::vector<std::vector<Instance>> spareInstances_;
    std::vector<Instance> upload_;
    std::vector<ParticleVertex> particleData_;
    std::vector<ScreenLabel> labels_;
    Registered registered_;
    std::vector<std::pair<const engine::MeshRenderer*, AnimState>> carried_;
    // Per-frame lists kept from frame to frame, so that a warm frame allocates nothing.
    std::vector<size_t> order_;
    std::vector<uint64_t> meshDrawnIn_;  // per mesh, the last frame that drew it
    uint64_t frames_ = 0;
    std::vector<size_t> offsets_;
    std::vector<glm::vec3> dirDir_, dirColor_, pointPos_, pointColor_;
    std::vector<float> pointRange_;
    glm::vec3 eye_{0.0f};
    float pixelsPerUnit_ = 1.0f;  // screen pixels per world unit at distance 1 (perspective)
    bool orthographic_ = false;
    Stats stats_;
};

}  // namespace app
