#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr int kCellLimit = 1 << 20;  // cell coordinates are packed into 21 bits per axis
constexpr double kMaxCellsPerProxy = 64;
constexpr uint64_t kNoCell = ~0ull;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

uint64_t CellKey(int x, int y, int z) {
    const auto u = [](int v) { return static_cast<uint64_t>(v + kCellLimit); };
    return (u(x) << 42) | (u(y) << 21) | u(z);
}

std::size_t Hash(uint64_t key, std::size_t mask) {
    // splitmix64's finaliser: neighbouring cells land far apart.
    key ^= key >> 30;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 27;
    key *= 0x94D049BB133111EBull;
    key ^= key >> 31;
    return static_cast<std::size_t>(key) & mask;
}

// Clears the reporting flag however the report ends.
struct ReportingScope {
    explicit ReportingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~ReportingScope() { flag_ = false; }
    bool& flag_;
};

}  // namespace

void PhysicsWorld::SetCellSize(float size) {
    if (!std::isfinite(size) || size <= 0.0f) {
        throw std::invalid_argument(
            "PhysicsWorld::SetCellSize: the cell size must be a finite "
            "number above 0, got " +
            std::to_string(size));
    }
    if (size == cellSize_) return;
    cellSize_ = size;
    for (int i = 0; i < static_cast<int>(proxies_.size()); ++i) {
        if (proxies_[i].collider) MarkStale(i);
    }
}

void PhysicsWorld::SetBounds(const glm::vec3& min, const glm::vec3& max) {
    if (!Finite(min) || !Finite(max) || min.x > max.x || min.y > max.y || min.z > max.z) {
        throw std::invalid_argument(
            "PhysicsWorld::SetBounds: expected finite corners with min <= max on every axis");
    }
    bounds_ = {min, max};
    hasBounds_ = true;
}

void PhysicsWorld::Register(Collider& c) {
    if (c.contactId_ != 0) return;
    c.contactId_ = nextId_++;
    c.worldIndex_ = registered_.size();
    registered_.push_back(&c);
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        c.boxIndex_ = boxes_.size();
        boxes_.push_back(box);
    }

    int slot;
    if (!freeProxies_.empty()) {
        slot = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        slot = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
        seen_.push_back(0);
    }
    Proxy& p = proxies_[slot];
    const bool queued = p.stale;  // a freed slot may still wait in the refresh queue
    const bool moved = p.moved;
    p = Proxy{};
    p.collider = &c;
    p.owner = &c.gameObject();
    p.id = c.contactId_;
    p.stale = queued;
    p.moved = moved;
    Transform& t = p.owner->transform;
    p.nextOnObject = t.contactProxy_;
    t.contactProxy_ = slot;
    c.proxy_ = slot;
    MarkStale(slot);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.contactId_ == 0) return;
    c.contactId_ = 0;
    Collider* last = registered_.back();
    registered_[c.worldIndex_] = last;
    last->worldIndex_ = c.worldIndex_;
    registered_.pop_back();
    if (dynamic_cast<BoxCollider*>(&c)) {
        BoxCollider* lastBox = boxes_.back();
        boxes_[c.boxIndex_] = lastBox;
        lastBox->boxIndex_ = c.boxIndex_;
        boxes_.pop_back();
    }

    const int slot = c.proxy_;
    c.proxy_ = -1;
    Unbin(slot);
    Proxy& p = proxies_[slot];
    // Out of the object's chain.
    Transform& t = p.owner->transform;
    if (t.contactProxy_ == slot) {
        t.contactProxy_ = p.nextOnObject;
    } else {
        int i = t.contactProxy_;
        while (proxies_[i].nextOnObject != slot)
            i = proxies_[i].nextOnObject;
        proxies_[i].nextOnObject = p.nextOnObject;
    }
    p.collider = nullptr;
    p.owner = nullptr;
    p.id = 0;
    p.valid = false;
    freeProxies_.push_back(slot);
}

void PhysicsWorld::MarkStale(int proxy) {
    Proxy& p = proxies_[proxy];
    if (p.stale) return;
    p.stale = true;
    stale_.push_back(proxy);
}

void PhysicsWorld::PoseChanged(int proxy) {
    for (int i = proxy; i >= 0; i = proxies_[i].nextOnObject)
        MarkStale(i);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c.proxy_ >= 0) MarkStale(c.proxy_);
}

bool PhysicsWorld::Live(const Pair& p) {
    return p.a->contactId_ == p.idA && p.b->contactId_ == p.idB;
}

std::size_t PhysicsWorld::contactCount() const {
    return static_cast<std::size_t>(
        std::count_if(current_.begin(), current_.end(), [](const Pair& p) { return Live(p); }));
}

bool PhysicsWorld::AreTouching(const Collider& first, const Collider& second) const {
    if (first.contactId_ == 0 || second.contactId_ == 0) return false;
    Pair key{std::min(first.contactId_, second.contactId_),
             std::max(first.contactId_, second.contactId_), nullptr, nullptr};
    return std::binary_search(current_.begin(), current_.end(), key);
}

glm::ivec3 PhysicsWorld::CellOf(const glm::vec3& v) const {
    glm::ivec3 cell;
    for (int i = 0; i < 3; ++i) {
        const float f = std::clamp(std::floor(v[i] / cellSize_), static_cast<float>(-kCellLimit),
                                   static_cast<float>(kCellLimit - 1));
        cell[i] = static_cast<int>(f);
    }
    return cell;
}

int PhysicsWorld::FindCell(uint64_t key) const {
    if (cells_.empty()) return -1;
    const std::size_t mask = cells_.size() - 1;
    for (std::size_t i = Hash(key, mask);; i = (i + 1) & mask) {
        if (cells_[i].key == key) return static_cast<int>(i);
        if (cells_[i].key == kNoCell) return -1;
    }
}

int PhysicsWorld::InsertCell(uint64_t key) {
    if ((usedCells_ + 1) * 2 > cells_.size()) GrowCells();
    const std::size_t mask = cells_.size() - 1;
    std::size_t i = Hash(key, mask);
    while (cells_[i].key != key && cells_[i].key != kNoCell)
        i = (i + 1) & mask;
    if (cells_[i].key == kNoCell) {
        cells_[i] = {key, {-1, -1}};
        ++usedCells_;
    }
    return static_cast<int>(i);
}

void PhysicsWorld::GrowCells() {
    // Empty cells are left behind, so the table holds what is binned now, not every cell ever
    // visited; the table doubles only when at least half of it is still in use.
    std::size_t inUse = 0;
    for (const Cell& c : cells_) {
        if (c.key != kNoCell && (c.head[0] >= 0 || c.head[1] >= 0)) ++inUse;
    }
    std::size_t capacity = std::max<std::size_t>(cells_.size(), 64);
    while ((inUse + 1) * 4 > capacity)
        capacity *= 2;
    std::vector<Cell> old(capacity, Cell{kNoCell, {-1, -1}});
    old.swap(cells_);
    usedCells_ = 0;
    const std::size_t mask = cells_.size() - 1;
    for (const Cell& c : old) {
        if (c.key == kNoCell || (c.head[0] < 0 && c.head[1] < 0)) continue;
        std::size_t i = Hash(c.key, mask);
        while (cells_[i].key != kNoCell)
            i = (i + 1) & mask;
        cells_[i] = c;
        ++usedCells_;
        for (int chain = 0; chain < 2; ++chain) {
            for (int e = c.head[chain]; e >= 0; e = entries_[e].next)
                entries_[e].cell = static_cast<int>(i);
        }
    }
}

void PhysicsWorld::Bin(int pi) {
    Proxy& p = proxies_[pi];
    const int chain = p.trigger ? 1 : 0;
    for (int x = p.lo.x; x <= p.hi.x; ++x) {
        for (int y = p.lo.y; y <= p.hi.y; ++y) {
            for (int z = p.lo.z; z <= p.hi.z; ++z) {
                const int cell = InsertCell(CellKey(x, y, z));
                int e;
                if (freeEntry_ >= 0) {
                    e = freeEntry_;
                    freeEntry_ = entries_[e].next;
                } else {
                    e = static_cast<int>(entries_.size());
                    entries_.emplace_back();
                }
                int& head = cells_[cell].head[chain];
                entries_[e] = {pi, cell, -1, head, p.firstEntry};
                if (head >= 0) entries_[head].prev = e;
                head = e;
                p.firstEntry = e;
            }
        }
    }
}

void PhysicsWorld::Unbin(int pi) {
    Proxy& p = proxies_[pi];
    const int chain = p.trigger ? 1 : 0;
    for (int e = p.firstEntry; e >= 0;) {
        Entry& entry = entries_[e];
        const int after = entry.nextOfProxy;
        if (entry.prev >= 0) {
            entries_[entry.prev].next = entry.next;
        } else {
            cells_[entry.cell].head[chain] = entry.next;
        }
        if (entry.next >= 0) entries_[entry.next].prev = entry.prev;
        entry.next = freeEntry_;
        freeEntry_ = e;
        e = after;
    }
    p.firstEntry = -1;
    if (p.bigIndex >= 0) {
        const int last = big_.back();
        big_[p.bigIndex] = last;
        proxies_[last].bigIndex = p.bigIndex;
        big_.pop_back();
        p.bigIndex = -1;
    }
}

void PhysicsWorld::Refresh() {
    // Only what changed since the last refresh is read again and re-binned.
    for (std::size_t k = 0; k < stale_.size(); ++k) {
        const int pi = stale_[k];
        Proxy& p = proxies_[pi];
        p.stale = false;
        if (!p.collider) continue;
        const ColliderShape shape = p.collider->WorldShape();
        const Bounds box = BoundsOf(shape);
        const bool trigger = p.collider->isTrigger();
        const bool valid = Finite(box.min) && Finite(box.max);
        const glm::ivec3 lo = valid ? CellOf(box.min) : glm::ivec3(0);
        const glm::ivec3 hi = valid ? CellOf(box.max) : glm::ivec3(0);
        const glm::dvec3 span = glm::dvec3(hi) - glm::dvec3(lo) + 1.0;
        const bool oversized = valid && span.x * span.y * span.z > kMaxCellsPerProxy;
        const bool inGrid = p.firstEntry >= 0;
        const bool wasBig = p.bigIndex >= 0;
        // A slow mover usually stays in its cells: then the grid is left as it is.
        const bool same =
            valid && !oversized && inGrid && lo == p.lo && hi == p.hi && trigger == p.trigger;
        if (!same) Unbin(pi);
        p.shape = shape;
        p.box = box;
        p.lo = lo;
        p.hi = hi;
        p.valid = valid;
        p.trigger = trigger;
        if (!same && valid) {
            if (oversized) {
                p.bigIndex = static_cast<int>(big_.size());
                big_.push_back(pi);
            } else {
                Bin(pi);
            }
        }
        (void)wasBig;
        if (!p.moved) {
            p.moved = true;
            moved_.push_back(pi);
        }
    }
    stale_.clear();
}

void PhysicsWorld::Consider(int pi, int qi) {
    const Proxy& p = proxies_[pi];
    const Proxy& q = proxies_[qi];
    // Colliders of one object never touch each other, as parts of one body; a pair of two
    // solids is never a contact.
    if (p.owner == q.owner || (!p.trigger && !q.trigger)) return;
    if (!p.box.Intersects(q.box) || !Overlaps(p.shape, q.shape)) return;
    if (p.id < q.id) {
        fresh_.push_back({p.id, q.id, p.collider, q.collider});
    } else {
        fresh_.push_back({q.id, p.id, q.collider, p.collider});
    }
}

void PhysicsWorld::FindPairs() {
    // Pairs of two colliders that did not move stand as they were; only the movers are tested,
    // each against what shares its cells and against the large colliders. Two movers find each
    // other both ways, and the one with the lower id keeps the pair; two colliders sharing
    // several cells meet only in the first cell they share.
    found_.clear();
    for (const Pair& pair : current_) {
        if (!Live(pair)) continue;
        if (proxies_[pair.a->proxy_].moved || proxies_[pair.b->proxy_].moved) continue;
        found_.push_back(pair);
    }
    fresh_.clear();
    const int n = static_cast<int>(proxies_.size());
    for (const int pi : moved_) {
        const Proxy& p = proxies_[pi];
        if (!p.collider || !p.valid) continue;
        const auto keeps = [&p](const Proxy& q) { return !q.moved || p.id < q.id; };
        if (p.bigIndex >= 0) {
            for (int qi = 0; qi < n; ++qi) {
                const Proxy& q = proxies_[qi];
                if (qi == pi || !q.collider || !q.valid || !keeps(q)) continue;
                Consider(pi, qi);
            }
            continue;
        }
        // A solid meets triggers only; a trigger meets everything.
        const int firstChain = p.trigger ? 0 : 1;
        for (int x = p.lo.x; x <= p.hi.x; ++x) {
            for (int y = p.lo.y; y <= p.hi.y; ++y) {
                for (int z = p.lo.z; z <= p.hi.z; ++z) {
                    const int cell = FindCell(CellKey(x, y, z));
                    for (int chain = firstChain; chain < 2; ++chain) {
                        for (int e = cells_[cell].head[chain]; e >= 0; e = entries_[e].next) {
                            const int qi = entries_[e].proxy;
                            if (qi == pi) continue;
                            const Proxy& q = proxies_[qi];
                            if (std::max(p.lo.x, q.lo.x) != x || std::max(p.lo.y, q.lo.y) != y ||
                                std::max(p.lo.z, q.lo.z) != z || !keeps(q)) {
                                continue;
                            }
                            Consider(pi, qi);
                        }
                    }
                }
            }
        }
        for (const int qi : big_) {
            if (keeps(proxies_[qi])) Consider(pi, qi);
        }
    }
    for (const int pi : moved_)
        proxies_[pi].moved = false;
    moved_.clear();
}

/*
 * One fixed step of contacts.
 *
 * Colliders sit in a uniform grid at their last known pose. A collider is read again and
 * re-binned only when its transform, its shape or its trigger flag changed, or it entered the
 * world; the cost of a step grows with what moved, and a static level costs nothing. Colliders
 * spanning more than 64 cells (floors, level-wide volumes) sit in a list of their own and are
 * tested against the colliders that moved; one of them that moves is tested against everything.
 *
 * Guarantees:
 * - A pair is reported when at least one side is a trigger, the two sides belong to different
 *   objects and their volumes overlap now but did not at the previous step, or one side was out
 *   of the world since (each time a collider enters the world it gets a new id, and pairs are
 *   keyed by ids), so enabling a collider again reports every overlap afresh.
 * - Reports are in ascending order of (lower id, higher id) of the pair: deterministic for a
 *   given history of the scene. For each pair, the object of the collider with the lower id is
 *   called first: OnTriggerEnter(other collider) on each of its live components in component
 *   order, then the same on the other object.
 * - The pairs are gathered before the first call. A callback may enable, disable, move, activate
 *   or deactivate anything: a delivery is skipped once either collider of its pair has left the
 *   world (its pair ended), and what changes during the report is seen at the next step.
 */
void PhysicsWorld::FixedStep() {
    if (reporting_) return;  // a callback stepping the world again would deliver twice
    Refresh();
    FindPairs();
    std::sort(fresh_.begin(), fresh_.end());

    // Of the pairs tested anew, those not touching at the last step have begun.
    entered_.clear();
    std::size_t k = 0;
    for (const Pair& p : fresh_) {
        while (k < current_.size() && current_[k] < p)
            ++k;
        if (k < current_.size() && current_[k].SameAs(p)) continue;
        entered_.push_back(p);
    }
    // The standing pairs and the fresh ones, both sorted, make the new contact list.
    current_.resize(found_.size() + fresh_.size());
    std::merge(found_.begin(), found_.end(), fresh_.begin(), fresh_.end(), current_.begin());
    Report();
}

void PhysicsWorld::Report() {
    ReportingScope scope(reporting_);
    for (std::size_t i = 0; i < entered_.size(); ++i) {
        const Pair p = entered_[i];
        const auto deliver = [&p](Collider& self, Collider& other) {
            GameObject& owner = self.gameObject();
            const std::size_t count = owner.components().size();
            for (std::size_t c = 0; c < count; ++c) {
                if (!Live(p)) return;
                Component& component = *owner.components()[c];
                if (component.isActiveAndEnabled()) component.OnTriggerEnter(other);
            }
        };
        deliver(*p.a, *p.b);
        deliver(*p.b, *p.a);
    }
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                bool includeTriggers) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) return 0;
    Refresh();
    const ColliderShape probe = ColliderShape::Sphere(center, radius);
    const Bounds probeBox = BoundsOf(probe);
    const std::size_t first = out.size();
    const auto test = [&](const Proxy& q) {
        if (!includeTriggers && q.trigger) return;
        if (q.box.Intersects(probeBox) && Overlaps(probe, q.shape)) out.push_back(q.collider);
    };
    const glm::ivec3 lo = CellOf(probeBox.min);
    const glm::ivec3 hi = CellOf(probeBox.max);
    const glm::dvec3 span = glm::dvec3(hi) - glm::dvec3(lo) + 1.0;
    if (span.x * span.y * span.z > kMaxCellsPerProxy) {
        for (const Proxy& q : proxies_) {
            if (q.collider && q.valid) test(q);
        }
    } else {
        if (++seenStamp_ == 0) {  // the stamp wrapped: old marks could look current
            std::fill(seen_.begin(), seen_.end(), 0);
            seenStamp_ = 1;
        }
        for (int x = lo.x; x <= hi.x; ++x) {
            for (int y = lo.y; y <= hi.y; ++y) {
                for (int z = lo.z; z <= hi.z; ++z) {
                    const int cell = FindCell(CellKey(x, y, z));
                    if (cell < 0) continue;
                    for (int chain = includeTriggers ? 1 : 0; chain >= 0; --chain) {
                        for (int e = cells_[cell].head[chain]; e >= 0; e = entries_[e].next) {
                            const int qi = entries_[e].proxy;
                            if (seen_[qi] == seenStamp_) continue;
                            seen_[qi] = seenStamp_;
                            test(proxies_[qi]);
                        }
                    }
                }
            }
        }
        for (const int qi : big_)
            test(proxies_[qi]);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider* x, const Collider* y) { return x->contactId_ < y->contactId_; });
    return static_cast<int>(out.size() - first);
}

}  // namespace engine
