#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr int kCellLimit = 1 << 20;  // cell coordinates are packed into 21 bits per axis
constexpr double kMaxCellsPerProxy = 64;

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
    cellSize_ = size;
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

PhysicsWorld::Slot& PhysicsWorld::FindSlot(uint64_t key) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Hash(key, mask);
    while (slots_[i].stamp == stamp_ && slots_[i].key != key)
        i = (i + 1) & mask;
    Slot& s = slots_[i];
    if (s.stamp != stamp_) s = {key, stamp_, -1};
    return s;
}

const PhysicsWorld::Slot* PhysicsWorld::LookupSlot(uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Hash(key, mask);
    while (slots_[i].stamp == stamp_) {
        if (slots_[i].key == key) return &slots_[i];
        i = (i + 1) & mask;
    }
    return nullptr;
}

void PhysicsWorld::BuildProxies() {
    proxies_.clear();
    for (Collider* c : registered_) {
        const ColliderShape shape = c->WorldShape();
        const Bounds box = BoundsOf(shape);
        if (!Finite(box.min) || !Finite(box.max)) continue;  // a broken pose touches nothing
        Proxy p{c,    &c->gameObject(), c->contactId_,   shape,
                box,  CellOf(box.min),  CellOf(box.max), c->isTrigger,
                false};
        const glm::dvec3 span = glm::dvec3(p.hi) - glm::dvec3(p.lo) + 1.0;
        p.oversized = span.x * span.y * span.z > kMaxCellsPerProxy;
        proxies_.push_back(p);
    }
}

void PhysicsWorld::BuildGrid() {
    big_.clear();
    entries_.clear();
    std::size_t total = 0;
    for (int i = 0; i < static_cast<int>(proxies_.size()); ++i) {
        const Proxy& p = proxies_[i];
        if (p.oversized) {
            big_.push_back(i);
            continue;
        }
        if (!p.trigger) continue;
        const glm::ivec3 span = p.hi - p.lo + 1;
        total += static_cast<std::size_t>(span.x * span.y * span.z);
    }
    std::size_t capacity = 64;
    while (capacity < total * 2)
        capacity *= 2;
    if (slots_.size() < capacity) slots_.assign(capacity, Slot{0, 0, -1});
    if (++stamp_ == 0) {  // the stamp wrapped: old slots could look current
        std::fill(slots_.begin(), slots_.end(), Slot{0, 0, -1});
        stamp_ = 1;
    }
    entries_.reserve(total);
    for (int i = 0; i < static_cast<int>(proxies_.size()); ++i) {
        const Proxy& p = proxies_[i];
        if (p.oversized || !p.trigger) continue;
        for (int x = p.lo.x; x <= p.hi.x; ++x) {
            for (int y = p.lo.y; y <= p.hi.y; ++y) {
                for (int z = p.lo.z; z <= p.hi.z; ++z) {
                    Slot& s = FindSlot(CellKey(x, y, z));
                    entries_.push_back({i, s.head});
                    s.head = static_cast<int>(entries_.size()) - 1;
                }
            }
        }
    }
}

void PhysicsWorld::Consider(int pi, int qi) {
    const Proxy& p = proxies_[pi];
    const Proxy& q = proxies_[qi];
    // Colliders of one object never touch each other, as parts of one body.
    if (p.owner == q.owner) return;
    if (!p.box.Intersects(q.box) || !Overlaps(p.shape, q.shape)) return;
    if (p.id < q.id) {
        found_.push_back({p.id, q.id, p.collider, q.collider});
    } else {
        found_.push_back({q.id, p.id, q.collider, p.collider});
    }
}

void PhysicsWorld::FindPairs() {
    found_.clear();
    const int n = static_cast<int>(proxies_.size());
    seen_.assign(proxies_.size(), 0);
    // The grid holds the triggers only (a pair of two solids is never a contact), and every
    // collider looks up the triggers in its cells. Two triggers find each other both ways; the
    // one with the lower index keeps the pair.
    for (int pi = 0; pi < n; ++pi) {
        const Proxy& p = proxies_[pi];
        if (p.oversized) continue;
        const auto mark = static_cast<uint32_t>(pi + 1);
        for (int x = p.lo.x; x <= p.hi.x; ++x) {
            for (int y = p.lo.y; y <= p.hi.y; ++y) {
                for (int z = p.lo.z; z <= p.hi.z; ++z) {
                    const Slot* s = LookupSlot(CellKey(x, y, z));
                    for (int e = s ? s->head : -1; e >= 0; e = entries_[e].next) {
                        const int qi = entries_[e].proxy;
                        if (qi == pi || seen_[qi] == mark) continue;
                        seen_[qi] = mark;
                        if (p.trigger && qi < pi) continue;
                        Consider(pi, qi);
                    }
                }
            }
        }
    }
    // Colliders too large for the grid are tested against everything; there are few of them.
    for (int oi : big_) {
        for (int qi = 0; qi < n; ++qi) {
            if (qi == oi) continue;
            const Proxy& q = proxies_[qi];
            if (!proxies_[oi].trigger && !q.trigger) continue;
            if (q.oversized && qi < oi) continue;
            Consider(oi, qi);
        }
    }
}

/*
 * One fixed step of contacts.
 *
 * Every trigger in the world (enabled, on an active object) is placed at its current pose in a
 * uniform grid, and every collider is tested against the triggers sharing its cells, so the cost
 * grows with the number of colliders, not with its square, as long as they are spread over the
 * level. Colliders spanning more than 64 cells (floors, level-wide volumes) skip the grid and are
 * tested against every collider instead.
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
 *   world (its pair ended), and colliders that join during the report are seen at the next step.
 */
void PhysicsWorld::FixedStep() {
    if (reporting_) return;  // a callback stepping the world again would deliver twice
    BuildProxies();
    BuildGrid();
    FindPairs();
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                 found_.end());

    entered_.clear();
    std::size_t k = 0;
    for (const Pair& p : found_) {
        while (k < current_.size() && current_[k] < p)
            ++k;
        if (k < current_.size() && current_[k].SameAs(p)) continue;
        entered_.push_back(p);
    }
    current_.swap(found_);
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
                                bool includeTriggers) const {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) return 0;
    const ColliderShape probe = ColliderShape::Sphere(center, radius);
    const Bounds probeBox = BoundsOf(probe);
    const std::size_t first = out.size();
    for (Collider* c : registered_) {
        if (!includeTriggers && c->isTrigger) continue;
        const ColliderShape shape = c->WorldShape();
        if (BoundsOf(shape).Intersects(probeBox) && Overlaps(probe, shape)) out.push_back(c);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider* x, const Collider* y) { return x->contactId_ < y->contactId_; });
    return static_cast<int>(out.size() - first);
}

}  // namespace engine
