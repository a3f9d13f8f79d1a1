#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/SharedText.h"

namespace engine {

class Animator;

// Something the app draws for its object, while the component is enabled and the object active.
// Material slot 0 is `material`; further slots (a mesh with several parts) follow it, added with
// AddMaterial. Lower sortingOrder draws first among transparent things.
class Renderer : public Component {
public:
    Material material;

private:
    // Most meshes have one part: the others carry a null pointer, not an empty list. Before
    // sortingOrder, so that a derived renderer's first small field fills the padding after it.
    std::unique_ptr<std::vector<Material>> additional_;

public:
    int sortingOrder = 0;

    // A further slot, after the last one.
    Material& AddMaterial() {
        if (!additional_) additional_ = std::make_unique<std::vector<Material>>();
        return additional_->emplace_back();
    }
    std::size_t materialCount() const { return 1 + (additional_ ? additional_->size() : 0); }
    // The material of a slot, or null past the last slot.
    Material* GetMaterial(std::size_t slot) {
        if (slot == 0) return &material;
        if (!additional_ || slot - 1 >= additional_->size()) return nullptr;
        return &(*additional_)[slot - 1];
    }
    const Material* GetMaterial(std::size_t slot) const {
        return const_cast<Renderer*>(this)->GetMaterial(slot);
    }
};

// A procedural mesh, named by kind (the app knows how to build each kind).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string_view meshKind) : mesh(meshKind) {}

    // Before the mesh: it fits in the renderer's padding.
    bool castShadows = true;
    SharedText mesh;
};

// A mesh posed by an animator: the app's renderer animates it procedurally from the animator's
// parameters and its controller's name.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

    Animator* animator = nullptr;
};

// Draws the particles of the ParticleSystem on the same object as camera-facing quads.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
