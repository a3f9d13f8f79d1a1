#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Shapes.h"
#include "engine/scene/FixedStepSystem.h"

namespace engine {

class BoxCollider;
class Collider;
class GameObject;
class SphereCollider;

// The scene's contacts: every enabled collider on an active object, kept in a uniform grid that
// changes only where something moved, the pairs that overlap, and the level bounds the character
// mover is kept inside. Owned by the scene as `physics`.
class PhysicsWorld : public FixedStepSystem {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Finds the pairs that began to overlap and reports them (see PhysicsWorld.cpp).
    void FixedStep() override;

    // Told by a transform whose world pose changed, with the first proxy of its object. Inline:
    // every move of every object with a collider comes through here.
    void PoseChanged(int proxy) {
        for (int i = proxy; i >= 0; i = marks_[i].nextOnObject) {
            Mark& m = marks_[i];
            if (m.stale) continue;
            m.stale = true;
            stale_.push_back(i);
        }
    }
    // Told by a collider in the world whose shape values or trigger flag changed.
    void ShapeChanged(Collider& c);

    // Edge of a grid cell in world units; best near the size of the usual trigger.
    float cellSize() const { return cellSize_; }
    // Throws std::invalid_argument unless size is finite and positive.
    void SetCellSize(float size);

    // From how many colliders moved in a step their pair tests are split over the frame's
    // threads (engine::Workers()); the pairs found are the same either way. Below the default,
    // waking the threads cost more than they saved in a 1 000-bot level. Throws
    // std::invalid_argument for 0.
    std::size_t splitFrom() const { return splitFrom_; }
    void SetSplitFrom(std::size_t movers);

    // The box character movers are kept inside. Throws std::invalid_argument unless both
    // corners are finite and min <= max on every axis.
    void SetBounds(const glm::vec3& min, const glm::vec3& max);
    void ClearBounds() { hasBounds_ = false; }
    bool hasBounds() const { return hasBounds_; }
    const Bounds& bounds() const { return bounds_; }

    // Which of the colliders a query finds it keeps, told by their current bounds (what
    // Collider::bounds() gives) before the colliders themselves are read: a caller that wants
    // few of many reads only those.
    // Both null by default (no initialisers here: a default argument of this class uses it).
    struct BoundsFilter {
        bool (*keep)(const void* context, const Bounds& box);
        const void* context;
    };

    // Appends the colliders whose volume touches the sphere, in the order of their ids (the
    // order contacts are reported in), less those the filter (when set) turns down; returns
    // how many were appended. Reads current poses.
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                      bool includeTriggers = true, BoundsFilter filter = {});

    // Colliders in the world, in no particular order.
    const std::vector<Collider*>& colliders() const { return registered_; }
    // The box colliders among them; the non-trigger ones are the movers' floors.
    const std::vector<BoxCollider*>& boxColliders() const { return boxes_; }
    // Pairs overlapping at the last fixed step, less those a collider has left since.
    std::size_t contactCount() const;
    bool AreTouching(const Collider& first, const Collider& second) const;

private:
    friend class Collider;

    // A collider as the grid knows it: its shape at the last refresh and where it is binned.
    // The first cache line holds what a candidate pair reads of the other side, and what a
    // step reads of every mover; the second what a mover's refresh and binning read. A sphere's
    // shape is its centre and radius, any other shape is kept in shapes_.
    struct alignas(64) Proxy {
        Bounds box;
        glm::vec3 center{0.0f};  // the shape's, kept here for the sphere test
        float radius = 0.0f;
        GameObject* owner = nullptr;
        uint64_t id = 0;     // the collider's contact id; 0 while the slot is free
        bool moved = false;  // refreshed since the last fixed step: its pairs are tested anew
        bool trigger = false;
        bool sphere = false;     // a sphere collider, read without building its whole shape
        bool valid = false;      // a finite pose; a broken one touches nothing
        bool big = false;        // in big_, where every mover meets it
        bool still = false;      // binned in the still grid
        uint8_t quietSteps = 0;  // fixed steps since it last changed, up to kSettleSteps
        // How many of near_ it holds, -1 when more than fit; kept here, so that a mover with
        // none reads nothing more.
        int8_t nearCount = 0;

        Collider* collider = nullptr;  // null while the slot is free
        // The box it is binned by: a mover's box with a margin, so that it is binned and its
        // neighbours gathered again only once it leaves it; a still collider's own box.
        Bounds fat;
        glm::ivec3 lo{0};  // the cells of fat
        glm::ivec3 hi{0};
        int firstEntry = -1;  // its entries in the movers' grid, chained by nextOfProxy
        // Its place in big_ when too large for the grid; else, while binned in the movers'
        // grid, its neighbour list in near_; -1 otherwise.
        int list = -1;
    };
    static_assert(sizeof(Proxy) == 128, "a proxy is two cache lines");
    // What a pose change reads, apart and packed tight: a transform that moved queues its
    // colliders without reaching their proxies.
    struct Mark {
        int nextOnObject = -1;  // the next proxy of the same object
        bool stale = false;     // queued for a refresh
    };
    // What a slot needs only when it is binned or unbinned, or its shape is not a sphere.
    struct Links {
        int moverIndex = -1;  // its place in movers_ while not in the still grid
        int shape = -1;       // its place in shapes_, for a shape other than a sphere
    };
    // The colliders whose binned boxes touched a mover's when it was last binned, or when they
    // were: a superset of those it can touch while it stays in its box. A mover with more
    // than fit has Proxy::nearCount -1 and searches the grid at every step instead. Only the
    // movers' grid holds lists: a still collider searches afresh once it moves.
    struct alignas(64) Near {
        static constexpr int kCapacity = 32;
        int proxy[kCapacity];
    };
    // Two colliders by id and slot: the pair stands while both slots still hold those ids.
    struct Pair {
        uint64_t idA;  // idA < idB
        uint64_t idB;
        int proxyA;  // the slots the two were in when the pair was made
        int proxyB;
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool SameAs(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    // A collider's box in one cell of the still grid, with its slot and trigger flag packed in
    // one word (a crowd's level holds over half a million records); -1 once it has left.
    struct Record {
        Bounds box;
        int tag;
        static int Tag(int proxy, bool trigger) { return proxy * 2 + (trigger ? 1 : 0); }
        int proxy() const { return tag >> 1; }  // -1 stays -1
        bool trigger() const { return (tag & 1) != 0; }
    };
    static_assert(sizeof(Record) == sizeof(Bounds) + sizeof(int), "a record is its box and a word");
    // A cell of the still grid when it is kept as a table: its records are [start, end).
    struct StillCell {
        uint64_t key;
        uint32_t start;
        uint32_t end;
    };
    // A cell of the movers' grid: the proxies binned in it, solids and triggers in two chains.
    struct Cell {
        uint64_t key;
        int head[2];
    };
    // A cell of the still grid's plain array: where its records begin (they end where the next
    // cell's begin), and the movers binned in it, solids and triggers in two chains.
    struct DenseCell {
        uint32_t start;
        int head[2];
    };
    // A mover in one cell; its box is the proxy's.
    struct Entry {
        int proxy;
        int next;  // in the cell's chain, or the next free entry
        int prev;
        int cell;  // in cells_, or ~index in denseCells_
        int nextOfProxy;
    };

    ColliderShape ShapeOf(int proxy) const {
        const Proxy& p = proxies_[proxy];
        return p.sphere ? ColliderShape::Sphere(p.center, p.radius) : shapes_[links_[proxy].shape];
    }
    void Register(Collider& c);
    void Unregister(Collider& c);
    void MarkStale(int proxy);
    void MarkMoved(int proxy);

    void Refresh();
    // Bins a mover in the cells of its binned box; gathering, it finds its neighbours in the
    // same walk, each cell read before the mover joins it.
    template <bool kGather>
    void BinCells(int proxy);
    void Bin(int proxy) { BinCells<false>(proxy); }
    // keepNear: binned again at once, with the neighbours it has.
    void Unbin(int proxy, bool keepNear = false);
    void AddMover(int proxy);
    void RemoveMover(int proxy);
    void Evict(int proxy);
    void SettleStill();
    void BuildStillGrid();
    void PackNear();
    void BuildStillRecords();
    // The still grid's records in a cell, as [first, last).
    std::pair<const Record*, const Record*> StillRecords(int x, int y, int z) const;
    bool InDense(int x, int y, int z) const {
        const glm::ivec3 d = glm::ivec3(x, y, z) - denseLo_;
        return dense_ && d.x >= 0 && d.y >= 0 && d.z >= 0 && d.x < denseSize_.x &&
               d.y < denseSize_.y && d.z < denseSize_.z && denseRow_[d.y] >= 0;
    }
    // The heads of the movers' chains in a cell, or null when none was ever binned there.
    const int* MoverHeads(int x, int y, int z) const;
    // A cell's place in the still grid's plain array; the cell must lie in its extent.
    std::size_t DenseIndex(int x, int y, int z) const {
        return (static_cast<std::size_t>(x - denseLo_.x) * static_cast<std::size_t>(denseRows_) +
                static_cast<std::size_t>(denseRow_[y - denseLo_.y])) *
                   static_cast<std::size_t>(denseSize_.z) +
               static_cast<std::size_t>(z - denseLo_.z);
    }
    int FindCell(uint64_t key) const;
    int InsertCell(uint64_t key);
    void GrowCells();
    // When a box lies wholly in the plain array, every layer between its corners with a row,
    // calls visit(place in the array, cell) on each of its cells by strides and says so.
    template <typename F>
    bool ForDenseBox(const glm::ivec3& lo, const glm::ivec3& hi, F&& visit) const;
    // Calls visit(first record, end, movers' chain heads or null, cell) on each cell of a box.
    template <typename F>
    void ForCells(const glm::ivec3& lo, const glm::ivec3& hi, F&& visit) const;
    // The same walk making a movers' cell where there is none: visit also gets the heads to
    // change and the cell as Entry::cell holds it.
    template <typename F>
    void ForBinCells(const glm::ivec3& lo, const glm::ivec3& hi, F&& visit);
    void Gather(int proxy);
    // Gather's part in one cell; the mover's list was emptied first.
    void GatherIn(int proxy, const Record* r, const Record* end, const int* heads,
                  const glm::ivec3& at);
    void AddNear(int proxy, int other);
    void FindPairs();
    // Tests the movers moved_[begin, end) against what they may touch, appending the pairs.
    void TestMovers(std::size_t begin, std::size_t end, std::vector<Pair>& out) const;
    void Consider(int p, int q, std::vector<Pair>& out) const;
    void Report();
    bool Live(const Pair& p) const {
        return proxies_[p.proxyA].id == p.idA && proxies_[p.proxyB].id == p.idB;
    }
    glm::ivec3 CellOf(const glm::vec3& v) const {
        // Clamped, then floored by truncation, which needs no rounding-mode instruction.
        const auto axis = [this](float f) {
            const float v = std::clamp(f * inverseCell_, kLowestCell, kHighestCell);
            const int i = static_cast<int>(v);
            return i - (v < static_cast<float>(i) ? 1 : 0);
        };
        return {axis(v.x), axis(v.y), axis(v.z)};
    }
    // Cell coordinates are packed into 21 bits per axis.
    static constexpr float kLowestCell = -1048576.0f;
    static constexpr float kHighestCell = 1048575.0f;

    float cellSize_ = 4.0f;
    std::size_t splitFrom_ = 4096;
    float inverseCell_ = 0.25f;
    Bounds bounds_;
    bool hasBounds_ = false;
    uint64_t nextId_ = 1;

    std::vector<Collider*> registered_;
    std::vector<BoxCollider*> boxes_;

    std::vector<Proxy> proxies_;
    std::vector<Mark> marks_;
    std::vector<Links> links_;
    // The shapes of the colliders that are not spheres, by Links::shape; free ones are listed.
    std::vector<ColliderShape> shapes_;
    std::vector<int> freeShapes_;
    std::vector<Near> near_;  // by Proxy::list; free ones are listed
    std::vector<int> freeNear_;
    std::vector<int> freeProxies_;
    std::vector<int> stale_;
    std::vector<int> moved_;
    std::vector<uint8_t> changed_;  // per slot: moved, packed tight for the pass over the pairs
    std::vector<int> big_;
    std::vector<int> movers_;  // proxies in the movers' grid

    // Colliders that stayed unchanged for a while, packed by cell. Those that change leave it at
    // once; those that settle join it when it is rebuilt, after enough of them have come and
    // gone to pay for the rebuild.
    std::vector<Record> records_;
    // Per cell of the box denseLo_ + denseSize_, then one more that ends the last; the movers in
    // that box are binned here too, those outside it in cells_.
    std::vector<DenseCell> denseCells_;
    glm::ivec3 denseLo_{0};
    glm::ivec3 denseSize_{0};
    // Per layer of that box, its row in the plain array, -1 for a layer kept out of it: one
    // that no still collider and no mover reached at the build (a level's tall props leave
    // most layers between the floor and their tops empty).
    std::vector<int> denseRow_;
    int denseRows_ = 0;
    bool dense_ = true;
    std::vector<StillCell> stillCells_;
    std::size_t stillCount_ = 0;
    std::size_t stillChanges_ = 0;  // left or settled since the last rebuild
    std::vector<int> scratch_;
    std::vector<int> rebin_;

    std::vector<Cell> cells_;  // open addressing; empty cells are dropped when the table fills
    std::size_t usedCells_ = 0;
    std::vector<Entry> entries_;
    int freeEntry_ = -1;
    std::vector<uint32_t> seen_;
    uint32_t seenStamp_ = 0;

    // A collider an overlap query found, with its id to sort by.
    struct Found {
        uint64_t id;
        Collider* collider;
    };
    std::vector<Found> found_;
    // The colliders in the world by ascending id and their slots, -1 where one has left: a
    // query over the whole world walks it and finds its answer in order.
    struct IdSlot {
        uint64_t id;
        int slot;
    };
    std::vector<IdSlot> idOrder_;
    void CompactIdOrder();

    // Scratch reused from step to step, so a warm world allocates nothing.
    std::vector<Pair> dropped_;
    std::vector<Pair> fresh_;
    std::vector<Pair> current_;
    std::vector<Pair> entered_;
    // The pairs each chunk of movers found, when a step tests them on the frame's threads.
    std::vector<std::vector<Pair>> chunkPairs_;
    // Sorts fresh_ by ids as operator< does: by digits of the two ids once there are enough,
    // with entered_, not filled yet, as the other half.
    void SortFresh();
    bool reporting_ = false;
};

}  // namespace engine
