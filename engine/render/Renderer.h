#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator;

// Something the app draws for its object, while the component is enabled and the object active.
// Material slot 0 is `material`; further slots (a mesh with several parts) follow in
// `additionalMaterials`. Lower sortingOrder draws first among transparent things.
class Renderer : public Component {
public:
    Material material;
    std::vector<Material> additionalMaterials;
    int sortingOrder = 0;

    std::size_t materialCount() const { return 1 + additionalMaterials.size(); }
    // The material of a slot, or null past the last slot.
    Material* GetMaterial(std::size_t slot) {
        if (slot == 0) return &material;
        return slot - 1 < additionalMaterials.size() ? &additionalMaterials[slot - 1] : nullptr;
    }
    const Material* GetMaterial(std::size_t slot) const {
        return const_cast<Renderer*>(this)->GetMaterial(slot);
    }
};

// A procedural mesh, named by kind (the app knows how to build each kind).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string meshKind) : mesh(std::move(meshKind)) {}

    std::string mesh;
    bool castShadows = true;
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
