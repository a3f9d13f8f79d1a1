/*
 * Draws a frame of a scene in steps that depend on their order: Render refreshes cached component
 * lists, picks a view, then runs Collect, DrawBatches, DrawParticles and CollectLabels. Collect
 * culls objects and groups the rest by mesh and transparency; DrawBatches packs the groups into
 * one buffer and issues one instanced draw for each non-empty group. Meshes and texture layers are
 * made on first request and kept for later frames. Labels are only projected and sorted into a
 * list here, not drawn. Everything that touches GL needs a current context.
 */
#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/MeshLibrary.h"
#include "app/render/Shaders.h"
#include "app/render/TextureSynth.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {

// The layers of a texture array share one size, so every picture is synthesized at this one.
constexpr int kTextureSize = 64;
// Radius on screen, in pixels, below which a mesh is drawn from its coarse copy.
constexpr float kFarPixels = 40.0f;
// Lights beyond these counts are skipped in the order of the registered list, not by distance or
// brightness.
constexpr int kMaxDirectional = 3;
constexpr int kMaxPoint = 4;
// A particle's quad as two triangles, corners in units of its half size.
constexpr std::array<glm::vec2, 6> kParticleCorners = {
    {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};
// The names are hashed once at start-up, so the per-frame animator queries pass plain ints.
const int kMoveBlend = engine::Animator::StringToHash("MoveBlend");
const int kEat = engine::Animator::StringToHash("Eat");
const int kSwimUp = engine::Animator::StringToHash("SwimUp");

// The six clip planes of a view-projection matrix, normals pointing inwards. A point is inside
// when -w <= x, y, z <= w in clip space, and each of these inequalities is a plane made from the
// fourth matrix row plus or minus another row.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm indexes columns; after the transpose t[i] is row i of the original.
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals the plane equation gives a real distance, which Sees can compare with
        // a radius in world units.
        for (glm::vec4& p : planes)
            p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: a centre 2 units outside is kept
    // with radius 3 and dropped with radius 1.5. A sphere just off a corner may pass without being
    // visible, which costs a draw but never hides anything.
    bool Sees(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
};

// A steady number in [0, 1) per object, the same in every run.
float Hash01(const engine::Component& c) {
    // The shifts and the multiplication spread neighbouring instance ids apart, so objects made
    // one after another do not animate in step.
    std::uint64_t v = c.gameObject().instanceId() + 0x9e3779b97f4a7c15ull;
    v ^= v >> 17;
    v *= 0xed5ad4bbu;
    v ^= v >> 11;
    // The remainder is at most 10006, so the result stays below 1.
    return static_cast<float>(v % 10007) / 10007.0f;
}

// The instance stream: model matrix, two colours, animation, look (texture layer).
void SetInstanceAttributes(size_t offset) {
    // 64 + 4 * 16 = 128 bytes, read as eight vec4: four matrix columns, then four vectors.
    // Instance must keep this exact layout. Locations 5 to 12 follow the vertex attributes 0 to 4
    // set in Upload. The pointers go into the bound VAO and refer to the bound array buffer, so
    // the caller binds both first.
    const GLsizei stride = sizeof(glm::mat4) + 4 * sizeof(glm::vec4);
    for (int i = 0; i < 8; ++i) {
        const GLuint location = static_cast<GLuint>(5 + i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + static_cast<size_t>(i) * sizeof(glm::vec4)));
        // Divisor 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace

// Both programs are compiled before the body runs, so a shader error leaves the constructor as an
// exception before any buffer exists.
SceneRenderer::SceneRenderer()
    : meshProgram_(kMeshVertexShader, kMeshFragmentShader),
      particleProgram_(kParticleVertexShader, kParticleFragmentShader) {
    glGenBuffers(1, &instanceBuffer_);
    // Particles: six corners each, every corner with its particle's place, size and colour. One
    // plain draw, not an instanced one: the software rasterizer works through instances one by
    // one, with allocations of its own for each.
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    // The VAO remembers the buffer bound at this moment along with the layout, so DrawParticles
    // only has to bind the VAO.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, positionSize)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    TextureIndex("");  // index 0: white
}

SceneRenderer::~SceneRenderer() {
    // Coarse copies are entries of their own in meshes_, so this loop frees them too; `far` is an
    // index and owns nothing.
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    if (textureArray_) glDeleteTextures(1, &textureArray_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
}

// Puts a mesh on the GPU and returns its index. meshes_, meshDrawnIn_ and batchOf_ grow together
// here, because that one index addresses all three. `far` is left for MeshIndex to fill in.
int SceneRenderer::Upload(const MeshData& data) {
    GpuMesh mesh;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    // The floor keeps an empty or point-like mesh from having no extent in the culling and size
    // tests.
    mesh.radius = std::max(data.BoundingRadius(), 0.01f);
    glGenVertexArrays(1, &mesh.vao);
    // Bound before the buffers, since the VAO records the attribute pointers and the element
    // buffer set while it is bound.
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    const auto attribute = [&](GLuint location, int size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 3, offsetof(Vertex, tint));
    attribute(3, 2, offsetof(Vertex, uv));
    attribute(4, 3, offsetof(Vertex, sway));
    glGenBuffers(1, &mesh.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Unbound at once, so a later element buffer binding cannot change this mesh.
    glBindVertexArray(0);
    meshes_.push_back(mesh);
    meshDrawnIn_.push_back(0);
    // Two slots per mesh, opaque at mesh * 2 and transparent at mesh * 2 + 1: mesh 3 owns slots 6
    // and 7. -1 means that no batch exists yet.
    batchOf_.insert(batchOf_.end(), 2, -1);
    return static_cast<int>(meshes_.size() - 1);
}

// Gives the index of the full-detail mesh for a kind, building it on first request. The result is
// stored under the requested name whichever path is taken, so the warning for an unknown kind
// appears once per name.
int SceneRenderer::MeshIndex(const std::string& kind) {
    auto it = meshByKind_.find(kind);
    if (it != meshByKind_.end()) return it->second;
    const ResolvedMesh resolved = ResolveMeshKind(kind);
    if (!resolved.kind) {
        std::cerr << "warning: no mesh kind \"" << kind << "\"; drawing it as a rounded box\n";
    }
    // Ids that resolve to one kind ("prop_barrel_big", "barrel") draw the same mesh: they share
    // it, and its batch. The fallback goes by the empty id.
    const std::string canonical = resolved.kind ? resolved.kind->id : "";
    if (canonical != kind) {
        const auto shared = meshByKind_.find(canonical);
        if (shared != meshByKind_.end()) {
            meshByKind_.emplace(kind, shared->second);
            return shared->second;
        }
    }
    // Nothing is shared yet, so both detail levels are built; the result is stored below under the
    // requested and the resolved name, and later aliases find it there.
    const MeshData full = BuildMesh(kind);
    const int index = Upload(full);
    const MeshData coarse = BuildMesh(kind, kFarDetail);
    // Worth a second copy only when it saves a good share of the triangles.
    const bool worth = coarse.indices.size() * 5 < full.indices.size() * 4;
    const int far = worth ? Upload(coarse) : index;
    // Reached by index after both uploads, since Upload may move the vector's storage.
    meshes_[static_cast<size_t>(index)].far = far;
    // A coarse mesh names itself as its far copy, and a mesh without one does the same, so
    // following `far` always gives a drawable mesh.
    meshes_[static_cast<size_t>(far)].far = far;
    meshByKind_.emplace(kind, index);
    // Does nothing when kind already is the canonical name, as emplace keeps an existing entry.
    meshByKind_.emplace(canonical, index);
    return index;
}

// Gives the array layer of a texture id, synthesizing the picture on first request. The pixels
// also stay in memory, because a GL texture array cannot grow in place and a larger one has to be
// filled again.
int SceneRenderer::TextureIndex(const std::string& id) {
    auto it = textureById_.find(id);
    if (it != textureById_.end()) return it->second;
    auto authored = recipes_.find(id);
    // A recipe handed in for the id wins; otherwise one is derived from the id itself.
    TextureRecipe recipe = authored != recipes_.end() ? authored->second : RecipeFromId(id);
    if (id.empty()) recipe.pattern = TexturePattern::Plain, recipe.a = glm::vec3(1.0f);
    texturePixels_.push_back(SynthesizeTexture(recipe, kTextureSize));
    const int index = static_cast<int>(texturePixels_.size() - 1);
    if (texturePixels_.size() > textureLayers_) {
        // Out of layers: a bigger array, every picture again.
        textureLayers_ = std::max<size_t>(16, textureLayers_ * 2);
        if (textureArray_) glDeleteTextures(1, &textureArray_);
        glGenTextures(1, &textureArray_);
        glBindTexture(GL_TEXTURE_2D_ARRAY, textureArray_);
        // Null data only reserves the storage. The filter and wrap settings below belong to the
        // texture object, so each new array needs them again.
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kTextureSize, kTextureSize,
                     static_cast<GLsizei>(textureLayers_), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // This filter reads the smaller levels, so the array cannot be sampled properly until
        // DrawBatches has generated them.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
        for (size_t layer = 0; layer < texturePixels_.size(); ++layer) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), kTextureSize,
                            kTextureSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            texturePixels_[layer].data());
        }
    } else {
        glBindTexture(GL_TEXTURE_2D_ARRAY, textureArray_);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, index, kTextureSize, kTextureSize, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, texturePixels_.back().data());
    }
    // The smaller levels are made once before the next draw, for all the layers added by then.
    mipmapsStale_ = true;
    textureById_.emplace(id, index);
    return index;
}

// Does the costly generation ahead of time, so that the first sight of a mesh or recipe does not
// stall a frame. Texture ids without a recipe are still synthesized when first met.
void SceneRenderer::Preload() {
    for (const MeshKind& kind : MeshKinds())
        MeshIndex(kind.id);
    for (const auto& [id, recipe] : recipes_)
        TextureIndex(id);
}

// Fills the instance's four animation values: clock, movement blend, eating and swimming up. The
// state moves forward at most once per frame number, so a second call in the same frame returns
// the same pose.
glm::vec4 SceneRenderer::AnimationParams(const engine::Renderer& renderer, AnimState& s,
                                         engine::Scene& scene) {
    const float dt = scene.time.deltaTime;
    const engine::Animator* animator = nullptr;
    if (auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer)) {
        animator = skinned->animator;
    }
    // The state is not touched on this path; its frame stays 0, and Register has nothing to carry
    // over.
    if (!animator) {
        // Rigid or softly swaying things: a steady clock, offset per object.
        return {scene.time.time + Hash01(renderer) * 10.0f, 0.0f, 0.0f, 0.0f};
    }
    // Frame 0 marks a state that has not run yet; it starts at a phase of up to 10 seconds taken
    // from the object's hash.
    if (s.frame == 0) s.time = Hash01(renderer) * 10.0f;
    if (s.frame != scene.time.frameCount) {
        s.frame = scene.time.frameCount;
        const float move = std::clamp(animator->GetFloat(kMoveBlend), 0.0f, 1.0f);
        // The clock runs from 1 to 3.5 times real speed, 2.25 times at half blend. It is
        // accumulated, because multiplying the total time by a changing speed would make the pose
        // jump.
        s.time += dt * (1.0f + 2.5f * move);
        // Eases towards the target by 8 * dt of the remaining gap, about 13 percent a frame at 60
        // frames per second. The cap at 1 keeps a frame longer than an eighth of a second from
        // overshooting.
        const float k = std::min(1.0f, dt * 8.0f);
        s.eat += ((animator->GetBool(kEat) ? 1.0f : 0.0f) - s.eat) * k;
        s.swimUp += ((animator->GetBool(kSwimUp) ? 1.0f : 0.0f) - s.swimUp) * k;
    }
    return {s.time, animator->GetFloat(kMoveBlend), s.eat, s.swimUp};
}

// Rebuilds the component lists when the scene or its structure version has changed; otherwise it
// returns at once. The lists hold raw pointers into the scene, so they are good only while that
// version stands.
void SceneRenderer::Register(engine::Scene& scene) {
    Registered& r = registered_;
    if (r.scene == &scene && r.version == scene.structureVersion()) return;
    // Animation clocks go on across the new lists: kept by renderer, sorted for the look-up.
    carried_.clear();
    // The scene test sits in the loop condition, so a switch to another scene carries nothing
    // over. The old renderer pointers serve purely as keys and are not followed, as their objects
    // may be gone.
    for (size_t i = 0; r.scene == &scene && i < r.meshes.size(); ++i) {
        if (r.anim[i].frame != 0) carried_.emplace_back(r.meshes[i].second, r.anim[i]);
    }
    std::sort(carried_.begin(), carried_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    r.scene = &scene;
    r.version = scene.structureVersion();
    r.meshes.clear();
    r.lights.clear();
    r.particles.clear();
    r.labels.clear();
    r.cameras.clear();
    // The scene's object order is kept in the lists; FindCamera and the light limits depend on it.
    for (const auto& object : scene.objects()) {
        const engine::GameObject* o = object.get();
        for (const auto& component : object->components()) {
            // An object may contribute several mesh renderers, but only one light, particle
            // system, label and camera, since those come from GetComponent.
            if (auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get()))
                r.meshes.emplace_back(o, renderer);
        }
        if (const auto* light = object->GetComponent<engine::Light>())
            r.lights.emplace_back(o, light);
        if (const auto* system = object->GetComponent<engine::ParticleSystem>()) {
            // The particle renderer may be null; DrawParticles then uses a white tint.
            r.particles.push_back(
                {o, system, object->GetComponent<engine::ParticleSystemRenderer>()});
        }
        if (const auto* label = object->GetComponent<engine::WorldLabel>())
            r.labels.emplace_back(o, label);
        if (auto* camera = object->GetComponent<engine::Camera>()) r.cameras.push_back(camera);
    }
    // anim runs parallel to meshes: entry i belongs to renderer i. Everything starts fresh, and
    // the loop below restores the clocks of renderers that were there before.
    r.anim.assign(r.meshes.size(), AnimState{});
    for (size_t i = 0; i < r.meshes.size(); ++i) {
        const engine::MeshRenderer* renderer = r.meshes[i].second;
        const auto it = std::lower_bound(
            carried_.begin(), carried_.end(), renderer,
            [](const auto& c, const engine::MeshRenderer* m) { return c.first < m; });
        if (it != carried_.end() && it->first == renderer) r.anim[i] = it->second;
    }
    // Room for every renderer that could be drawn, so new things in view never grow a batch
    // or the upload while the lists stand.
    meshUsers_.assign(meshes_.size(), 0);
    for (const auto& [object, renderer] : r.meshes) {
        const size_t mesh = static_cast<size_t>(MeshIndex(renderer->mesh));
        // MeshIndex may just have uploaded new meshes, so the counters are extended before they
        // are indexed.
        meshUsers_.resize(meshes_.size(), 0);
        ++meshUsers_[mesh];
        const size_t far = static_cast<size_t>(meshes_[mesh].far);
        // A renderer can move between its full and coarse mesh as the distance changes, so both
        // reserve room for it.
        if (far != mesh) ++meshUsers_[far];
    }
    for (Batch& b : batches_)
        b.instances.reserve(meshUsers_[static_cast<size_t>(b.mesh)]);
    spareInstances_.resize(batchOf_.size());
    for (size_t slot = 0; slot < batchOf_.size(); ++slot) {
        // Slots without a batch get their room set aside here, and Collect moves it into the batch
        // when one is made. slot / 2 undoes the two-slots-per-mesh numbering.
        if (batchOf_[slot] < 0) spareInstances_[slot].reserve(meshUsers_[slot / 2]);
    }
    // There is at most one batch per slot, so this is enough for every batch of the meshes known
    // now.
    batches_.reserve(batchOf_.size());
    upload_.reserve(r.meshes.size());
}

// Looks only at whether the object is active. If the camera found is itself disabled, Render uses
// the built-in view and does not try the next camera.
engine::Camera* SceneRenderer::FindCamera() const {
    // As the scene's first active object with a camera would be found.
    for (engine::Camera* camera : registered_.cameras) {
        if (camera->gameObject().activeInHierarchy()) return camera;
    }
    return nullptr;
}

// Sorts the visible renderers into batches. It reads eye_, pixelsPerUnit_ and orthographic_, which
// Render must have set for this frame.
void SceneRenderer::Collect(engine::Scene& scene, const glm::mat4& viewProjection,
                            const glm::vec3& /*eye*/) {
    // Clearing keeps each batch and its memory, so the numbers in batchOf_ stay valid from frame
    // to frame.
    for (Batch& b : batches_)
        b.instances.clear();
    const Frustum frustum(viewProjection);
    for (size_t i = 0; i < registered_.meshes.size(); ++i) {
        const auto& [object, renderer] = registered_.meshes[i];
        if (!object->activeSelf() || !renderer->isActiveAndEnabled()) continue;
        {
            int mesh = MeshIndex(renderer->mesh);
            const glm::mat4 model = object->transform.localToWorldMatrix();
            // The matrix columns' lengths are the scales along the three axes. Taking the largest
            // keeps the sphere around a stretched mesh: radius 0.5 scaled by (1, 2, 1) counts as
            // 1.
            const float scale =
                std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                          glm::length(glm::vec3(model[2]))});
            const float radius = meshes_[static_cast<size_t>(mesh)].radius * scale;
            if (!frustum.Sees(glm::vec3(model[3]), radius)) {
                ++stats_.culled;
                continue;
            }
            // Small on screen: the coarse copy looks the same there.
            const float distance = std::max(glm::length(glm::vec3(model[3]) - eye_), 0.01f);
            // Perspective size shrinks with distance, orthographic size does not. With a 60 degree
            // view 1080 pixels high, pixelsPerUnit_ is 1.732 * 540, about 935: radius 0.5 covers
            // 47 pixels at distance 10 and stays detailed, but 39 at distance 12 and turns coarse.
            const float pixels = radius * pixelsPerUnit_ / (orthographic_ ? 1.0f : distance);
            if (pixels < kFarPixels) mesh = meshes_[static_cast<size_t>(mesh)].far;
            const engine::Material& m0 = renderer->material;
            const engine::Material* m1 = renderer->GetMaterial(1);
            Instance inst;
            inst.model = model;
            inst.color0 = m0.GetColor("_Color", glm::vec4(1.0f));
            // Without a second material, or when that one has no colour, the second slot takes the
            // first colour.
            inst.color1 = m1 ? m1->GetColor("_Color", inst.color0) : inst.color0;
            // Reached only by objects that passed the culling test, so an animator-driven clock
            // stands still while its object is out of view.
            inst.params = AnimationParams(*renderer, registered_.anim[i], scene);
            // The layer number travels as a float in the first component. The call may add a layer
            // here, in the middle of a frame, which is why DrawBatches makes the mipmaps later.
            inst.look = glm::vec4(static_cast<float>(TextureIndex(m0.GetTexture("_MainTex"))), 0.0f,
                                  0.0f, 0.0f);
            // The first colour's alpha alone decides; the second colour has no say.
            const bool transparent = inst.color0.w < 0.99f;
            // One draw per mesh whatever the pictures: they are layers of one texture array.
            // Batches are made in the order first met, which is their draw order.
            int& slot = batchOf_[static_cast<size_t>(mesh) * 2 + (transparent ? 1 : 0)];
            // slot refers into batchOf_, so the number assigned here is remembered and the batch
            // is found again in later frames.
            if (slot < 0) {
                slot = static_cast<int>(batches_.size());
                const size_t key = static_cast<size_t>(mesh) * 2 + (transparent ? 1 : 0);
                std::vector<Instance> room;
                // A mesh uploaded after Register has a key beyond the spare list, hence the bounds
                // check.
                if (key < spareInstances_.size()) room = std::move(spareInstances_[key]);
                // Without room set aside (a mesh met before the lists knew it): room for a crowd
                // at once rather than growing by doublings through frames.
                if (room.capacity() == 0) room.reserve(32);
                batches_.push_back(Batch{mesh, transparent, 0, std::move(room)});
            }
            Batch& batch = batches_[static_cast<size_t>(slot)];
            // A batch has a single sorting order, the one of the last renderer added this frame.
            batch.sortingOrder = renderer->sortingOrder;
            batch.instances.push_back(inst);
        }
    }
}

// Orders the batches, uploads their instances in that order and draws them. The vectors used along
// the way are members, so their memory is reused from frame to frame.
void SceneRenderer::DrawBatches(const glm::mat4& view, const glm::mat4& projection,
                                const glm::vec3& eye, engine::Scene& scene) {
    upload_.clear();
    std::vector<size_t>& order = order_;
    order.clear();
    for (size_t i = 0; i < batches_.size(); ++i) {
        if (!batches_[i].instances.empty()) order.push_back(i);
    }
    // Opaque first, then the see-through ones by sorting order; ties keep their batch order
    // (a stable sort, without the buffer std::stable_sort would allocate).
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Batch& x = batches_[a];
        const Batch& y = batches_[b];
        if (x.transparent != y.transparent) return !x.transparent;
        // Sorting order counts only among see-through batches; for opaque ones the depth test
        // settles what is in front.
        if (x.transparent && x.sortingOrder != y.sortingOrder)
            return x.sortingOrder < y.sortingOrder;
        return a < b;
    });
    std::vector<size_t>& offsets = offsets_;
    offsets.clear();
    for (size_t i : order) {
        // Taken before the append, so it is the byte position of this batch's first instance. With
        // 128 bytes each, a batch of 3 at offset 0 puts the next one at 384. offsets runs parallel
        // to order.
        offsets.push_back(upload_.size() * sizeof(Instance));
        upload_.insert(upload_.end(), batches_[i].instances.begin(), batches_[i].instances.end());
    }
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = upload_.size() * sizeof(Instance);
    // Doubling leaves headroom, so a slowly growing scene does not change the size every frame;
    // the capacity never shrinks.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

    // The glUniform calls below act on the program in use, so this has to come first.
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(meshProgram_.Uniform("uProjection"), 1, GL_FALSE,
                       glm::value_ptr(projection));
    glUniform3fv(meshProgram_.Uniform("uEye"), 1, glm::value_ptr(eye));
    // Texture unit 0, the unit the array is bound to further down.
    glUniform1i(meshProgram_.Uniform("uTexture"), 0);

    glUniform1f(meshProgram_.Uniform("uTime"), scene.time.time);

    // Lights.
    std::vector<glm::vec3>& dirDir = dirDir_;
    std::vector<glm::vec3>& dirColor = dirColor_;
    std::vector<glm::vec3>& pointPos = pointPos_;
    std::vector<glm::vec3>& pointColor = pointColor_;
    std::vector<float>& pointRange = pointRange_;
    dirDir.clear();
    dirColor.clear();
    pointPos.clear();
    pointColor.clear();
    pointRange.clear();
    for (const auto& [object, light] : registered_.lights) {
        if (!object->activeSelf() || !light->isActiveAndEnabled()) continue;
        const glm::vec3 colour = glm::vec3(light->color) * light->intensity;
        if (light->type == engine::LightType::Directional && dirDir.size() < kMaxDirectional) {
            dirDir.push_back(glm::normalize(object->transform.forward()));
            dirColor.push_back(colour);
        } else if (light->type == engine::LightType::Point && pointPos.size() < kMaxPoint) {
            pointPos.push_back(object->transform.position());
            pointColor.push_back(colour);
            pointRange.push_back(light->range);
        }
    }
    // This also guarantees at least one entry, which the reads of dirDir[0] and dirColor[0] below
    // rely on.
    if (dirDir.empty()) {
        // No light in the scene (the surface layer's sun is daylight): a soft sun from above.
        dirDir.push_back(glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)));
        dirColor.push_back(glm::vec3(0.75f, 0.72f, 0.65f));
    }
    glUniform1i(meshProgram_.Uniform("uDirectionalCount"), static_cast<GLint>(dirDir.size()));
    glUniform3fv(meshProgram_.Uniform("uDirectionalDir"), static_cast<GLsizei>(dirDir.size()),
                 glm::value_ptr(dirDir[0]));
    glUniform3fv(meshProgram_.Uniform("uDirectionalColor"), static_cast<GLsizei>(dirColor.size()),
                 glm::value_ptr(dirColor[0]));
    glUniform1i(meshProgram_.Uniform("uPointCount"), static_cast<GLint>(pointPos.size()));
    if (!pointPos.empty()) {
        glUniform3fv(meshProgram_.Uniform("uPointPos"), static_cast<GLsizei>(pointPos.size()),
                     glm::value_ptr(pointPos[0]));
        glUniform3fv(meshProgram_.Uniform("uPointColor"), static_cast<GLsizei>(pointColor.size()),
                     glm::value_ptr(pointColor[0]));
        glUniform1fv(meshProgram_.Uniform("uPointRange"), static_cast<GLsizei>(pointRange.size()),
                     pointRange.data());
    }
    const engine::RenderSettings& rs = scene.renderSettings;
    // Fog that is switched off is passed as density 0. The same switch drives uCaustics below.
    const float density = rs.fog ? rs.fogDensity : 0.0f;
    glUniform3fv(meshProgram_.Uniform("uAmbient"), 1,
                 glm::value_ptr(glm::vec3(rs.ambientLight) * 1.6f));
    glUniform1f(meshProgram_.Uniform("uFogDensity"), density);
    glUniform3fv(meshProgram_.Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(rs.fogColor)));
    glUniform1f(meshProgram_.Uniform("uCaustics"), rs.fog ? 1.0f : 0.0f);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textureArray_);
    // Done here rather than in TextureIndex, so several pictures added since the last draw cost
    // one generation. The array must already be bound.
    if (mipmapsStale_) {
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        mipmapsStale_ = false;
    }
    bool blending = false;
    for (size_t k = 0; k < order.size(); ++k) {
        const Batch& batch = batches_[order[k]];
        // The sort put every opaque batch first, so blending is switched on once and holds to the
        // end. Depth writes go off so that a see-through surface does not hide one drawn after it;
        // the depth test still hides both behind solid things.
        if (batch.transparent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GpuMesh& mesh = meshes_[static_cast<size_t>(batch.mesh)];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Set again for every draw, because the offset changes with the batches' sizes from frame
        // to frame.
        SetInstanceAttributes(offsets[k]);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats_.drawCalls;
        // The frame number works as a stamp: a mesh drawn both opaque and transparent in one frame
        // counts once.
        if (meshDrawnIn_[static_cast<size_t>(batch.mesh)] != frames_) {
            meshDrawnIn_[static_cast<size_t>(batch.mesh)] = frames_;
            ++stats_.meshes;
        }
        stats_.instances += static_cast<int>(batch.instances.size());
        stats_.triangles +=
            static_cast<long>(mesh.indexCount / 3) * static_cast<long>(batch.instances.size());
    }
    if (blending) {
        glDisable(GL_BLEND);
        // Depth writes must come back on, since glClear obeys the mask and would otherwise leave
        // the old depth in place next frame.
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

// Builds all particles into one vertex list and draws them in a single call. It runs after the
// meshes, so their depth already hides particles behind solid things.
void SceneRenderer::DrawParticles(engine::Scene& scene, const glm::mat4& view,
                                  const glm::mat4& projection, const glm::vec3& /*eye*/) {
    particleData_.clear();
    for (const auto& [object, system, renderer] : registered_.particles) {
        if (!object->activeSelf()) continue;
        // Under a switched-off container (the deep layer's water effects) nothing shows.
        if (!system->isActiveAndEnabled() || system->particles().empty()) continue;
        if (renderer && !renderer->isActiveAndEnabled()) continue;
        const glm::vec4 tint =
            renderer ? renderer->material.GetColor("_Color", glm::vec4(1.0f)) : glm::vec4(1.0f);
        for (const engine::Particle& p : system->particles()) {
            const float age = p.normalizedAge();
            // Full strength for the first 70 percent of life, then a straight fade to nothing: at
            // age 0.85 it is 0.15 / 0.3 = 0.5.
            const float fade = age > 0.7f ? (1.0f - age) / 0.3f : 1.0f;
            glm::vec4 colour = p.color * tint;
            colour.w *= fade;
            // The size shrinks steadily to 70 percent at the end of life, for example to 85
            // percent at half age.
            const glm::vec4 positionSize(p.position, p.size * (1.0f - 0.3f * age));
            for (const glm::vec2 corner : kParticleCorners)
                particleData_.push_back({corner, positionSize, colour});
        }
    }
    if (particleData_.empty()) return;
    const size_t count = particleData_.size() / kParticleCorners.size();
    stats_.particles = static_cast<int>(count);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const size_t bytes = particleData_.size() * sizeof(ParticleVertex);
    if (bytes > particleCapacity_) particleCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleData_.data());
    particleProgram_.Use();
    glUniformMatrix4fv(particleProgram_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(particleProgram_.Uniform("uProjection"), 1, GL_FALSE,
                       glm::value_ptr(projection));
    const engine::RenderSettings& rs = scene.renderSettings;
    glUniform1f(particleProgram_.Uniform("uFogDensity"), rs.fog ? rs.fogDensity : 0.0f);
    glUniform3fv(particleProgram_.Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(rs.fogColor)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // With culling off a quad shows whichever way its corners wind on screen.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleData_.size()));
    ++stats_.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

// Turns the world labels into screen positions and pixel heights, leaving out the ones that could
// not be seen or read.
void SceneRenderer::CollectLabels(engine::Scene& /*scene*/, const engine::Camera& camera,
                                  int height) {
    labels_.clear();
    // The clamp keeps the tangent finite and above zero, since it is a divisor below.
    const float tanHalf =
        std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const engine::Camera::ScreenProjector projector = camera.Projector();
    for (const auto& [object, label] : registered_.labels) {
        if (!object->activeSelf()) continue;
        if (!label->isActiveAndEnabled() || label->text.empty()) continue;
        const glm::vec3 screen = projector.Project(object->transform.position());
        // screen.z is the depth in front of the camera; labels behind it or nearer than the near
        // plane are dropped before that depth is used as a divisor.
        if (screen.z <= camera.nearClipPlane) continue;
        const float worldHeight = label->size * object->transform.lossyScale().y;
        // The world height as a share of the visible height, times the pixel height. In
        // perspective the visible height is 2 * depth * tanHalf: with 60 degrees at depth 10 it is
        // 11.55 units, so a label 1 unit tall gets about 94 of 1080 pixels.
        const float pixels =
            camera.orthographic
                ? worldHeight / (2.0f * camera.orthographicSize) * static_cast<float>(height)
                : worldHeight / (2.0f * screen.z * tanHalf) * static_cast<float>(height);
        if (pixels < 3.0f) continue;
        // The projected y counts from the bottom and the stored one from the top: 700 in a height
        // of 720 becomes 20.
        labels_.push_back({glm::vec2(screen.x, static_cast<float>(height) - screen.y), pixels,
                           screen.z, label->text, label->color, label->sortingOrder});
    }
    std::sort(labels_.begin(), labels_.end(), [](const ScreenLabel& a, const ScreenLabel& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Within one sorting order far labels come first, so drawing the list from front to back
        // paints nearer ones over them.
        return a.depth > b.depth;
    });
}

void SceneRenderer::Render(engine::Scene& scene, int width, int height) {
    // A scene drawn without being told so before its first frame is right from its next one.
    scene.renderSettings.drawn = true;
    stats_ = Stats{};
    // Raised before anything is drawn, so the per-mesh stamps in DrawBatches differ from last
    // frame's.
    ++frames_;
    // Comes before FindCamera and Collect, which read only the registered lists.
    Register(scene);
    engine::Camera* camera = FindCamera();
    if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
    glm::mat4 view, projection;
    glm::vec3 eye;
    if (camera) {
        // The camera gets the target's size before it is asked for its matrices and, later, its
        // label projector.
        camera->pixelWidth = width;
        camera->pixelHeight = height;
        view = camera->ViewMatrix();
        projection = camera->ProjectionMatrix();
        eye = camera->transform().position();
        orthographic_ = camera->orthographic;
    } else {
        // Without a usable camera the scene is seen from above and behind the origin. The flip of
        // x makes this view a mirroring one, as the clockwise front face set below requires.
        eye = glm::vec3(0, 30, -30);
        view = glm::lookAtRH(eye, glm::vec3(0), glm::vec3(0, 1, 0)) *
               glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
        projection = glm::perspectiveRH_NO(
            glm::radians(60.0f),
            static_cast<float>(width) / static_cast<float>(std::max(height, 1)), 0.3f, 1000.0f);
    }
    const engine::RenderSettings& rs = scene.renderSettings;
    // With fog the background takes the fog's colour, so things fading into the fog merge with it.
    const glm::vec3 sky = rs.fog ? glm::vec3(rs.fogColor) : glm::vec3(0.55f, 0.78f, 0.95f);
    glViewport(0, 0, width, height);
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise in a right-handed sense; the view mirrors z (our world is
    // left-handed), which turns that order clockwise on screen.
    glFrontFace(GL_CW);

    eye_ = eye;
    // Projection's y scale is 1 / tan(fov / 2) (perspective) or 1 / half-height (orthographic).
    pixelsPerUnit_ = projection[1][1] * static_cast<float>(height) * 0.5f;
    // The member may still hold the last camera's mode, while the built-in view is a perspective
    // one.
    if (!camera) orthographic_ = false;
    Collect(scene, projection * view, eye);
    DrawBatches(view, projection, eye, scene);
    DrawParticles(scene, view, projection, eye);
    if (camera) {
        CollectLabels(scene, *camera, height);
    } else {
        // Drops the last frame's labels, which would otherwise stay in the list without a camera.
        labels_.clear();
    }
    // Culling and depth testing are off on return; Render switches both on again itself at the
    // start of each frame.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace app
