#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Shapes.h"
#include "engine/scene/FixedStepSystem.h"

namespace engine {

class BoxCollider;
class Collider;
class GameObject;

// The scene's contacts: every enabled collider on an active object, a uniform grid of the triggers
// rebuilt each fixed step, the pairs that overlap, and the level bounds the character mover is
// kept inside. Owned by the scene as `physics`.
class PhysicsWorld : public FixedStepSystem {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Finds the pairs that began to overlap and reports them (see PhysicsWorld.cpp).
    void FixedStep() override;

    // Told by a transform whose world pose changed, with the first proxy of its object.
    void PoseChanged(int /*proxy*/) {}

    // Edge of a grid cell in world units; best near the size of the usual trigger.
    float cellSize() const { return cellSize_; }
    // Throws std::invalid_argument unless size is finite and positive.
    void SetCellSize(float size);

    // The box character movers are kept inside. Throws std::invalid_argument unless both
    // corners are finite and min <= max on every axis.
    void SetBounds(const glm::vec3& min, const glm::vec3& max);
    void ClearBounds() { hasBounds_ = false; }
    bool hasBounds() const { return hasBounds_; }
    const Bounds& bounds() const { return bounds_; }

    // Appends the colliders whose volume touches the sphere, in the order of their ids (the
    // order contacts are reported in); returns how many were appended. Reads current poses.
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                      bool includeTriggers = true) const;

    // Colliders in the world, in no particular order.
    const std::vector<Collider*>& colliders() const { return registered_; }
    // The box colliders among them; the non-trigger ones are the movers' floors.
    const std::vector<BoxCollider*>& boxColliders() const { return boxes_; }
    // Pairs overlapping at the last fixed step, less those a collider has left since.
    std::size_t contactCount() const;
    bool AreTouching(const Collider& first, const Collider& second) const;

private:
    friend class Collider;

    struct Proxy {
        Collider* collider;
        GameObject* owner;
        uint64_t id;
        ColliderShape shape;
        Bounds box;
        glm::ivec3 lo;
        glm::ivec3 hi;
        bool trigger;
        bool oversized;
    };
    struct Pair {
        uint64_t idA;  // idA < idB
        uint64_t idB;
        Collider* a;
        Collider* b;
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool SameAs(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    struct Slot {
        uint64_t key;
        uint32_t stamp;
        int head;
    };
    struct Entry {
        int proxy;
        int next;
    };

    void Register(Collider& c);
    void Unregister(Collider& c);

    void BuildProxies();
    void BuildGrid();
    void FindPairs();
    void Consider(int p, int q);
    void Report();
    static bool Live(const Pair& p);
    glm::ivec3 CellOf(const glm::vec3& v) const;
    Slot& FindSlot(uint64_t key);
    const Slot* LookupSlot(uint64_t key) const;

    float cellSize_ = 4.0f;
    Bounds bounds_;
    bool hasBounds_ = false;
    uint64_t nextId_ = 1;

    std::vector<Collider*> registered_;
    std::vector<BoxCollider*> boxes_;

    // Scratch reused from step to step, so a warm world allocates nothing.
    std::vector<Proxy> proxies_;
    std::vector<int> big_;
    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
    std::vector<Pair> found_;
    std::vector<Pair> current_;
    std::vector<Pair> entered_;
    bool reporting_ = false;
};

}  // namespace engine
