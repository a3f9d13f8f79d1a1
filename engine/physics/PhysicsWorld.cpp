#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/WorkerPool.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr double kMaxCellsPerProxy = 64;
constexpr uint64_t kNoCell = ~0ull;
// Fixed steps a collider must stay unchanged before it may join the still grid.
constexpr int kSettleSteps = 8;
// A mover's binned box exceeds its own by this share of a cell on every side; by the wider one
// when it found no neighbours last time, where a larger box costs little and is left less often.
constexpr float kMargin = 0.15f;
constexpr float kWideMargin = 0.3f;
// Colliders leaving or joining the still grid before it is rebuilt, at the least.
constexpr std::size_t kMinStillChanges = 64;
// Movers a chunk of the pair tests holds when a step splits them over the frame's threads.
constexpr std::size_t kChunk = 256;
// Slots from which the proxies no longer sit in a core's own cache: only then are they fetched
// ahead, which costs more than it saves in a small world.
constexpr std::size_t kFetchAheadFrom = 4096;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

constexpr int kCellLimit = 1 << 20;  // as kLowestCell and kHighestCell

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

// A sphere collider's world centre and radius. The plain case, a top-level object neither
// turned nor scaled, is read here as WorldSphere reads it, without a call; any other goes to it.
void SphereOf(const SphereCollider& s, const GameObject& owner, glm::vec3& center, float& radius) {
    const Transform& t = owner.transform;
    const glm::quat& q = t.localRotation();
    // The usual identity is told by its bits first, a few integer compares; the float compares
    // still take the same pose written otherwise (negative zeros).
    const auto identity = [&q, &t] {
        static constexpr glm::quat kTurn{1.0f, 0.0f, 0.0f, 0.0f};
        static constexpr glm::vec3 kScale{1.0f};
        return std::memcmp(&q, &kTurn, sizeof q) == 0 &&
               std::memcmp(&t.localScale(), &kScale, sizeof kScale) == 0;
    };
    if (!owner.parent() && (identity() || (q.w == 1.0f && q.x == 0.0f && q.y == 0.0f &&
                                           q.z == 0.0f && t.localScale() == glm::vec3(1.0f)))) {
        center = s.center() + t.localPosition();
        radius = std::abs(s.radius());
        return;
    }
    s.WorldSphere(center, radius);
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
    inverseCell_ = 1.0f / size;
    // Every collider is binned again from scratch.
    records_.clear();
    denseSize_ = glm::ivec3(0);
    dense_ = true;
    stillChanges_ = 0;
    for (int i = 0; i < static_cast<int>(proxies_.size()); ++i) {
        proxies_[i].still = false;
        if (!proxies_[i].collider) continue;
        Unbin(i);
        MarkStale(i);
    }
}

void PhysicsWorld::SetSplitFrom(std::size_t movers) {
    if (movers == 0) {
        throw std::invalid_argument("PhysicsWorld::SetSplitFrom: expected at least 1 mover");
    }
    splitFrom_ = movers;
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
        // The lists that hold each slot at most once grow with the slots, never in a step.
        if (freeProxies_.capacity() < proxies_.capacity()) {
            for (std::vector<int>* list : {&freeProxies_, &stale_, &moved_, &movers_, &big_})
                list->reserve(proxies_.capacity());
        }
        marks_.emplace_back();
        links_.emplace_back();
        seen_.push_back(0);
        changed_.push_back(0);
    }
    Proxy& p = proxies_[slot];
    const bool moved = p.moved;
    p = Proxy{};
    p.collider = &c;
    p.sphere = dynamic_cast<const SphereCollider*>(&c) != nullptr;
    if (!p.sphere) {
        // Only the shapes other than spheres take room for a whole shape.
        int& shape = links_[slot].shape;
        if (!freeShapes_.empty()) {
            shape = freeShapes_.back();
            freeShapes_.pop_back();
        } else {
            shape = static_cast<int>(shapes_.size());
            shapes_.emplace_back();
        }
    }
    p.owner = &c.gameObject();
    p.id = c.contactId_;
    // Ids only grow, so the new one belongs at the end.
    if (idOrder_.size() == idOrder_.capacity()) CompactIdOrder();
    idOrder_.push_back({p.id, slot});
    p.moved = moved;
    Transform& t = p.owner->transform;
    // A freed slot may still wait in the refresh queue: its mark stays.
    marks_[slot].nextOnObject = t.contactProxy_;
    t.contactProxy_ = slot;
    c.proxy_ = slot;
    MarkStale(slot);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.contactId_ == 0) return;
    const uint64_t id = c.contactId_;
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
    if (proxies_[slot].still) Evict(slot);
    Unbin(slot);
    Proxy& p = proxies_[slot];
    // Out of the object's chain.
    Transform& t = p.owner->transform;
    if (t.contactProxy_ == slot) {
        t.contactProxy_ = marks_[slot].nextOnObject;
    } else {
        int i = t.contactProxy_;
        while (marks_[i].nextOnObject != slot)
            i = marks_[i].nextOnObject;
        marks_[i].nextOnObject = marks_[slot].nextOnObject;
    }
    if (links_[slot].shape >= 0) {
        freeShapes_.push_back(links_[slot].shape);
        links_[slot].shape = -1;
    }
    p.collider = nullptr;
    p.owner = nullptr;
    p.id = 0;
    p.valid = false;
    MarkMoved(slot);  // its pairs end
    freeProxies_.push_back(slot);
    const auto at = std::lower_bound(idOrder_.begin(), idOrder_.end(), id,
                                     [](const IdSlot& f, uint64_t id) { return f.id < id; });
    at->slot = -1;
}

void PhysicsWorld::CompactIdOrder() {
    // Those that left are dropped; the room doubles only when most are still in the world.
    std::erase_if(idOrder_, [](const IdSlot& f) { return f.slot < 0; });
    if (idOrder_.size() * 2 > idOrder_.capacity())
        idOrder_.reserve(std::max<std::size_t>(64, idOrder_.capacity() * 2));
}

void PhysicsWorld::MarkStale(int proxy) {
    Mark& m = marks_[proxy];
    if (m.stale) return;
    m.stale = true;
    stale_.push_back(proxy);
}

void PhysicsWorld::MarkMoved(int proxy) {
    Proxy& p = proxies_[proxy];
    if (p.moved) return;
    p.moved = true;
    changed_[proxy] = 1;
    moved_.push_back(proxy);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c.proxy_ >= 0) MarkStale(c.proxy_);
}

std::size_t PhysicsWorld::contactCount() const {
    return static_cast<std::size_t>(
        std::count_if(current_.begin(), current_.end(), [this](const Pair& p) { return Live(p); }));
}

bool PhysicsWorld::AreTouching(const Collider& first, const Collider& second) const {
    if (first.contactId_ == 0 || second.contactId_ == 0) return false;
    Pair key{std::min(first.contactId_, second.contactId_),
             std::max(first.contactId_, second.contactId_), -1, -1};
    return std::binary_search(current_.begin(), current_.end(), key);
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
    const auto empty = [](const Cell& c) { return c.head[0] < 0 && c.head[1] < 0; };
    std::size_t inUse = 0;
    for (const Cell& c : cells_) {
        if (c.key != kNoCell && !empty(c)) ++inUse;
    }
    std::size_t capacity = std::max<std::size_t>(cells_.size(), 64);
    while ((inUse + 1) * 4 > capacity)
        capacity *= 2;
    usedCells_ = 0;
    // Tells the entries of a cell where it now sits.
    const auto settle = [this](std::size_t i) {
        ++usedCells_;
        for (int chain = 0; chain < 2; ++chain) {
            for (int e = cells_[i].head[chain]; e >= 0; e = entries_[e].next)
                entries_[e].cell = static_cast<int>(i);
        }
    };
    if (capacity != cells_.size()) {
        std::vector<Cell> old(capacity, Cell{kNoCell, {-1, -1}});
        old.swap(cells_);
        const std::size_t mask = cells_.size() - 1;
        for (const Cell& c : old) {
            if (c.key == kNoCell || empty(c)) continue;
            std::size_t i = Hash(c.key, mask);
            while (cells_[i].key != kNoCell)
                i = (i + 1) & mask;
            cells_[i] = c;
            settle(i);
        }
        return;
    }
    // The same size: the empty cells are dropped and the rest placed again in place, so no
    // second table is kept. Walked from a slot that was free, each cell goes back to a slot
    // at or before its own on its probe path, all of them already walked.
    const std::size_t mask = cells_.size() - 1;
    std::size_t start = 0;
    while (cells_[start].key != kNoCell)
        ++start;
    for (Cell& c : cells_) {
        if (c.key != kNoCell && empty(c)) c = Cell{kNoCell, {-1, -1}};
    }
    for (std::size_t n = 1; n <= cells_.size(); ++n) {
        const std::size_t at = (start + n) & mask;
        if (cells_[at].key == kNoCell) continue;
        const Cell c = cells_[at];
        cells_[at] = Cell{kNoCell, {-1, -1}};
        std::size_t i = Hash(c.key, mask);
        while (cells_[i].key != kNoCell)
            i = (i + 1) & mask;
        cells_[i] = c;
        settle(i);
    }
}

// Inline: called for every cell a mover's box covers.
inline void PhysicsWorld::GatherIn(int pi, const Record* r, const Record* end, const int* heads,
                                   const glm::ivec3& at) {
    // Each is met in one cell only, the first the two share, so this list needs no search for
    // one already in it; the list of a mover found may hold this one from its own look.
    Proxy& p = proxies_[pi];
    Near& mine = near_[p.list];
    const auto add = [&p, &mine](int qi) {
        if (p.nearCount < 0) return;
        if (p.nearCount == Near::kCapacity) {
            p.nearCount = -1;
            return;
        }
        mine.proxy[p.nearCount++] = qi;
    };
    for (; r != end; ++r) {
        if (r->tag < 0 || (!p.trigger && !r->trigger())) continue;
        if (r->box.Intersects(p.fat) && glm::max(p.lo, CellOf(r->box.min)) == at) add(r->proxy());
    }
    if (!heads) return;
    // A solid meets triggers only; a trigger meets everything.
    for (int chain = p.trigger ? 0 : 1; chain < 2; ++chain) {
        for (int e = heads[chain]; e >= 0; e = entries_[e].next) {
            const int qi = entries_[e].proxy;
            const Proxy& q = proxies_[qi];
            if (qi == pi || !q.fat.Intersects(p.fat)) continue;
            if (glm::max(p.lo, q.lo) != at) continue;
            add(qi);
            AddNear(qi, pi);
        }
    }
}

template <bool kGather>
void PhysicsWorld::BinCells(int pi) {
    Proxy& p = proxies_[pi];
    if (p.list < 0) {
        // A neighbour list from the pool; it grows only past the most movers binned at once.
        if (!freeNear_.empty()) {
            p.list = freeNear_.back();
            freeNear_.pop_back();
        } else {
            p.list = static_cast<int>(near_.size());
            near_.emplace_back();
            if (freeNear_.capacity() < near_.capacity()) freeNear_.reserve(near_.capacity());
        }
    }
    if (kGather) p.nearCount = 0;
    const int chain = p.trigger ? 1 : 0;
    ForBinCells(
        p.lo, p.hi,
        [&](const Record* r, const Record* end, int* heads, int cell, const glm::ivec3& at) {
            if (kGather) GatherIn(pi, r, end, heads, at);
            int e;
            if (freeEntry_ >= 0) {
                e = freeEntry_;
                freeEntry_ = entries_[e].next;
            } else {
                e = static_cast<int>(entries_.size());
                entries_.emplace_back();
            }
            int& head = heads[chain];
            entries_[e] = {pi, head, -1, cell, p.firstEntry};
            if (head >= 0) entries_[head].prev = e;
            head = e;
            p.firstEntry = e;
        });
    AddMover(pi);
}

void PhysicsWorld::AddMover(int pi) {
    Links& l = links_[pi];
    if (l.moverIndex >= 0) return;
    l.moverIndex = static_cast<int>(movers_.size());
    movers_.push_back(pi);
}

void PhysicsWorld::RemoveMover(int pi) {
    Links& l = links_[pi];
    if (l.moverIndex < 0) return;
    const int last = movers_.back();
    movers_[l.moverIndex] = last;
    links_[last].moverIndex = l.moverIndex;
    movers_.pop_back();
    l.moverIndex = -1;
}

void PhysicsWorld::Evict(int pi) {
    Proxy& p = proxies_[pi];
    for (int x = p.lo.x; x <= p.hi.x; ++x) {
        for (int y = p.lo.y; y <= p.hi.y; ++y) {
            for (int z = p.lo.z; z <= p.hi.z; ++z) {
                const auto [first, last] = StillRecords(x, y, z);
                for (auto i = first - records_.data(); i != last - records_.data(); ++i) {
                    if (records_[i].proxy() == pi) records_[i].tag = -1;
                }
            }
        }
    }
    p.still = false;
    ++stillChanges_;
}

std::pair<const PhysicsWorld::Record*, const PhysicsWorld::Record*> PhysicsWorld::StillRecords(
    int x, int y, int z) const {
    const Record* base = records_.data();
    if (dense_) {
        const glm::ivec3 d = glm::ivec3(x, y, z) - denseLo_;
        if (d.x < 0 || d.y < 0 || d.z < 0 || d.x >= denseSize_.x || d.y >= denseSize_.y ||
            d.z >= denseSize_.z || denseRow_[d.y] < 0) {
            return {base, base};
        }
        const std::size_t i = DenseIndex(x, y, z);
        return {base + denseCells_[i].start, base + denseCells_[i + 1].start};
    }
    const uint64_t key = CellKey(x, y, z);
    const std::size_t mask = stillCells_.size() - 1;
    for (std::size_t i = Hash(key, mask);; i = (i + 1) & mask) {
        const StillCell& c = stillCells_[i];
        if (c.key == key) return {base + c.start, base + c.end};
        if (c.key == kNoCell) return {base, base};
    }
}

const int* PhysicsWorld::MoverHeads(int x, int y, int z) const {
    if (InDense(x, y, z)) return denseCells_[DenseIndex(x, y, z)].head;
    const int cell = FindCell(CellKey(x, y, z));
    return cell >= 0 ? cells_[cell].head : nullptr;
}

void PhysicsWorld::SettleStill() {
    Proxy* const proxies = proxies_.data();
    for (const int pi : movers_) {
        Proxy& p = proxies[pi];
        if (!p.moved && p.quietSteps < kSettleSteps && ++p.quietSteps == kSettleSteps) {
            ++stillChanges_;
        }
    }
    // A quarter: a level whose props are eaten and grow again rebuilds it every few seconds,
    // and a rebuild costs as much as many steps of the settled ones waiting in the movers' grid.
    if (stillChanges_ > std::max(kMinStillChanges, stillCount_ / 4)) BuildStillGrid();
}

void PhysicsWorld::BuildStillGrid() {
    // The settled movers leave the movers' grid for the still one.
    scratch_.clear();
    for (const int pi : movers_) {
        if (proxies_[pi].quietSteps >= kSettleSteps) scratch_.push_back(pi);
    }
    for (const int pi : scratch_) {
        Unbin(pi);
        proxies_[pi].still = true;
    }
    // The movers' grid is binned afresh once the still grid is built, so that its entries lie
    // close together again and those in the still grid's extent sit in its cells.
    rebin_.assign(movers_.begin(), movers_.end());
    for (const int pi : rebin_)
        Unbin(pi, true);
    PackNear();
    entries_.clear();
    freeEntry_ = -1;
    std::size_t cellCapacity = 64;
    while (cellCapacity < rebin_.size() * 16)
        cellCapacity *= 2;
    // A table grown while the level filled is given back, not only emptied: assign would keep
    // its room.
    if (cells_.size() > cellCapacity * 4) {
        std::vector<Cell>(cellCapacity, Cell{kNoCell, {-1, -1}}).swap(cells_);
    }
    std::fill(cells_.begin(), cells_.end(), Cell{kNoCell, {-1, -1}});
    usedCells_ = 0;
    BuildStillRecords();
    for (const int pi : rebin_)
        Bin(pi);
    rebin_.clear();
    // A level fills with every collider moving: the room left from then is given back.
    if (entries_.capacity() > 4 * entries_.size() + 1024) {
        std::vector<Entry> kept;
        kept.reserve(2 * entries_.size() + 1024);
        kept.assign(entries_.begin(), entries_.end());
        entries_.swap(kept);
    }
}

void PhysicsWorld::PackNear() {
    // Every collider is a mover when it enters, so the pool reaches the colliders' count as a
    // level is built; once most have settled, the movers' lists are packed into a smaller one.
    if (near_.capacity() <= 4 * rebin_.size() + 256) return;
    std::vector<Near> packed;
    packed.reserve(2 * rebin_.size() + 64);
    for (const int pi : rebin_) {
        int& list = proxies_[pi].list;
        packed.push_back(near_[list]);
        list = static_cast<int>(packed.size()) - 1;
    }
    near_.swap(packed);
    freeNear_ = std::vector<int>();
    freeNear_.reserve(near_.capacity());
}

void PhysicsWorld::BuildStillRecords() {
    scratch_.clear();
    glm::ivec3 lo(kCellLimit), hi(-kCellLimit);
    std::size_t total = 0;
    for (int pi = 0; pi < static_cast<int>(proxies_.size()); ++pi) {
        Proxy& p = proxies_[pi];
        // The flag first: it sits in a proxy's first line, the collider in its second, which
        // the slots not still are then spared.
        if (!p.still || !p.collider) continue;
        // A still collider is binned by its own box: it has no margin to move in.
        p.fat = p.box;
        p.lo = CellOf(p.box.min);
        p.hi = CellOf(p.box.max);
        scratch_.push_back(pi);
        lo = glm::min(lo, p.lo);
        hi = glm::max(hi, p.hi);
        const glm::ivec3 span = p.hi - p.lo + 1;
        total += static_cast<std::size_t>(span.x) * span.y * span.z;
    }
    stillCount_ = scratch_.size();
    stillChanges_ = 0;
    records_.resize(total);
    const glm::dvec3 size = scratch_.empty() ? glm::dvec3(0) : glm::dvec3(hi - lo) + 1.0;
    // The layers the still colliders or the movers binned again reach; only those take rows.
    denseRow_.assign(static_cast<std::size_t>(size.y), -1);
    const auto reach = [&](const Proxy& p) {
        const int from = std::max(p.lo.y, lo.y) - lo.y;
        const int to = std::min(p.hi.y, hi.y) - lo.y;
        for (int y = from; y <= to; ++y)
            denseRow_[static_cast<std::size_t>(y)] = 0;
    };
    for (const int pi : scratch_)
        reach(proxies_[pi]);
    for (const int pi : rebin_)
        reach(proxies_[pi]);
    denseRows_ = 0;
    for (int& row : denseRow_) {
        if (row == 0) row = denseRows_++;
    }
    const double cells = size.x * denseRows_ * size.z;
    // A plain array of cells over the still colliders' extent when it is not mostly empty;
    // a table of the cells in use otherwise. The table takes 32 bytes a record at the least,
    // the array 12 a cell: an array with up to eight cells a record takes about what the table
    // does, and its cells are found without hashing (a level's few tall props make its extent
    // many cells high).
    dense_ = cells <= std::max(65536.0, 8.0 * static_cast<double>(total));
    const auto each = [&](auto&& f) {
        for (const int pi : scratch_) {
            const Proxy& p = proxies_[pi];
            for (int x = p.lo.x; x <= p.hi.x; ++x) {
                for (int y = p.lo.y; y <= p.hi.y; ++y) {
                    for (int z = p.lo.z; z <= p.hi.z; ++z)
                        f(pi, x, y, z);
                }
            }
        }
    };
    if (dense_) {
        denseLo_ = scratch_.empty() ? glm::ivec3(0) : lo;
        denseSize_ = glm::ivec3(size);
        const auto index = [this](int x, int y, int z) { return DenseIndex(x, y, z); };
        // Room for every layer, so that a build whose movers reach one more layer does not
        // allocate; the rows not in use are never written and take no memory.
        const std::size_t full = static_cast<std::size_t>(size.x * size.y * size.z) + 1;
        if (denseCells_.capacity() < full) denseCells_.reserve(full);
        denseCells_.assign(static_cast<std::size_t>(cells) + 1, DenseCell{0, {-1, -1}});
        each([&](int, int x, int y, int z) { ++denseCells_[index(x, y, z) + 1].start; });
        for (std::size_t i = 1; i < denseCells_.size(); ++i)
            denseCells_[i].start += denseCells_[i - 1].start;
        // Filling moves each start to its cell's end, which is the next cell's start.
        each([&](int pi, int x, int y, int z) {
            const Proxy& p = proxies_[pi];
            records_[denseCells_[index(x, y, z)].start++] = {p.box, Record::Tag(pi, p.trigger)};
        });
        for (std::size_t i = denseCells_.size() - 1; i > 0; --i)
            denseCells_[i].start = denseCells_[i - 1].start;
        denseCells_[0].start = 0;
        return;
    }
    std::size_t capacity = 64;
    while (capacity < total * 2)
        capacity *= 2;
    stillCells_.assign(capacity, StillCell{kNoCell, 0, 0});
    const std::size_t mask = capacity - 1;
    const auto slot = [&](int x, int y, int z) -> StillCell& {
        const uint64_t key = CellKey(x, y, z);
        std::size_t i = Hash(key, mask);
        while (stillCells_[i].key != key && stillCells_[i].key != kNoCell)
            i = (i + 1) & mask;
        stillCells_[i].key = key;
        return stillCells_[i];
    };
    each([&](int, int x, int y, int z) { ++slot(x, y, z).end; });
    uint32_t at = 0;
    for (StillCell& c : stillCells_) {
        const uint32_t count = c.end;
        c.start = c.end = at;
        at += count;
    }
    each([&](int pi, int x, int y, int z) {
        const Proxy& p = proxies_[pi];
        records_[slot(x, y, z).end++] = {p.box, Record::Tag(pi, p.trigger)};
    });
}

void PhysicsWorld::Unbin(int pi, bool keepNear) {
    Proxy& p = proxies_[pi];
    const int chain = p.trigger ? 1 : 0;
    for (int e = p.firstEntry; e >= 0;) {
        Entry& entry = entries_[e];
        const int after = entry.nextOfProxy;
        if (entry.prev >= 0) {
            entries_[entry.prev].next = entry.next;
        } else {
            (entry.cell < 0 ? denseCells_[~entry.cell].head : cells_[entry.cell].head)[chain] =
                entry.next;
        }
        if (entry.next >= 0) entries_[entry.next].prev = entry.prev;
        entry.next = freeEntry_;
        freeEntry_ = e;
        e = after;
    }
    p.firstEntry = -1;
    RemoveMover(pi);
    if (p.big) {
        const int last = big_.back();
        big_[p.list] = last;
        proxies_[last].list = p.list;
        big_.pop_back();
        p.list = -1;
        p.big = false;
    } else if (p.list >= 0 && !keepNear) {
        freeNear_.push_back(p.list);
        p.list = -1;
    }
}

void PhysicsWorld::Refresh() {
    // Only what changed since the last refresh is read again and re-binned.
    const bool fetch = proxies_.size() >= kFetchAheadFrom;
    // Only a collider entering the world grows these: held apart, their places are not read
    // again after each byte written.
    Proxy* const proxies = proxies_.data();
    Mark* const marks = marks_.data();
    uint8_t* const changed = changed_.data();
    const int* const stale = stale_.data();
    const std::size_t count = stale_.size();
    for (std::size_t k = 0; k < count; ++k) {
        // The proxies and colliders a few places on are fetched while this one is read.
        if (fetch && k + 8 < count) {
            const Proxy& later = proxies[stale[k + 8]];
            __builtin_prefetch(&later);
            __builtin_prefetch(&later.collider);
        }
        if (fetch && k + 4 < count) {
            // Its transform is likely warm already: whatever moved it has just written it.
            const Proxy& later = proxies[stale[k + 4]];
            if (later.collider) __builtin_prefetch(later.collider);
        }
        const int pi = stale[k];
        Proxy& p = proxies[pi];
        marks[pi].stale = false;
        if (!p.collider) continue;
        // A sphere is read without building a whole shape; its box is BoundsOf's.
        glm::vec3 center;
        float radius;
        Bounds box;
        if (p.sphere) {
            SphereOf(static_cast<const SphereCollider&>(*p.collider), *p.owner, center, radius);
            box = Bounds{center - glm::vec3(radius), center + glm::vec3(radius)};
        } else {
            ColliderShape& shape = shapes_[links_[pi].shape];
            shape = p.collider->WorldShape();
            center = shape.center;
            radius = shape.radius;
            box = BoundsOf(shape);
        }
        const bool trigger = p.collider->isTrigger();
        if (p.still) Evict(pi);
        // A mover that stays inside its binned box keeps its cells and its neighbours. A binned
        // box is finite, so a box inside it is too, and no other test of it is needed.
        const bool keep =
            p.firstEntry >= 0 && trigger == p.trigger &&
            ((p.fat.min.x <= box.min.x) & (p.fat.min.y <= box.min.y) & (p.fat.min.z <= box.min.z) &
             (box.max.x <= p.fat.max.x) & (box.max.y <= p.fat.max.y) & (box.max.z <= p.fat.max.z));
        const bool valid = keep || (Finite(box.min) && Finite(box.max));
        p.center = center;
        p.radius = radius;
        p.box = box;
        p.valid = valid;
        if (!keep) {
            // Counted only once it was binned: one entering the world has not looked yet.
            const bool alone = p.firstEntry >= 0 && p.nearCount == 0;
            const glm::vec3 margin((alone ? kWideMargin : kMargin) * cellSize_);
            Bounds fat{box.min - margin, box.max + margin};
            // Kept finite near the float limit, so that a box found inside it is finite too.
            if (!Finite(fat.min)) fat.min = box.min;
            if (!Finite(fat.max)) fat.max = box.max;
            const glm::ivec3 lo = valid ? CellOf(fat.min) : glm::ivec3(0);
            const glm::ivec3 hi = valid ? CellOf(fat.max) : glm::ivec3(0);
            // Often the grown box still covers the same cells: then the entries stay.
            const bool sameCells =
                valid && p.firstEntry >= 0 && trigger == p.trigger && lo == p.lo && hi == p.hi;
            if (!sameCells) Unbin(pi);
            p.trigger = trigger;
            p.fat = fat;
            p.lo = lo;
            p.hi = hi;
            const glm::dvec3 span = glm::dvec3(hi) - glm::dvec3(lo) + 1.0;
            if (!valid) {
                p.nearCount = 0;
            } else if (sameCells) {
                Gather(pi);
            } else if (span.x * span.y * span.z > kMaxCellsPerProxy) {
                p.list = static_cast<int>(big_.size());
                p.big = true;
                big_.push_back(pi);
            } else {
                BinCells<true>(pi);
            }
        }
        p.quietSteps = 0;
        if (!p.moved) {
            p.moved = true;
            changed[pi] = 1;
            moved_.push_back(pi);
        }
    }
    stale_.clear();
}

template <typename F>
bool PhysicsWorld::ForDenseBox(const glm::ivec3& lo, const glm::ivec3& hi, F&& visit) const {
    if (!InDense(lo.x, lo.y, lo.z) || !InDense(hi.x, hi.y, hi.z) ||
        denseRow_[hi.y - denseLo_.y] - denseRow_[lo.y - denseLo_.y] != hi.y - lo.y)
        return false;
    const std::size_t strideY = static_cast<std::size_t>(denseSize_.z);
    const std::size_t strideX = strideY * static_cast<std::size_t>(denseRows_);
    std::size_t ix = DenseIndex(lo.x, lo.y, lo.z);
    for (int x = lo.x; x <= hi.x; ++x, ix += strideX) {
        std::size_t iy = ix;
        for (int y = lo.y; y <= hi.y; ++y, iy += strideY) {
            std::size_t i = iy;
            for (int z = lo.z; z <= hi.z; ++z, ++i)
                visit(i, glm::ivec3(x, y, z));
        }
    }
    return true;
}

template <typename F>
void PhysicsWorld::ForCells(const glm::ivec3& lo, const glm::ivec3& hi, F&& visit) const {
    // Each cell's still records and movers' chains; a cell in the plain array gives both.
    const Record* base = records_.data();
    if (ForDenseBox(lo, hi, [&](std::size_t i, const glm::ivec3& at) {
            const DenseCell* c = denseCells_.data() + i;
            visit(base + c[0].start, base + c[1].start, c[0].head, at);
        }))
        return;
    for (int x = lo.x; x <= hi.x; ++x) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int z = lo.z; z <= hi.z; ++z) {
                const glm::ivec3 at(x, y, z);
                if (InDense(x, y, z)) {
                    const DenseCell* c = denseCells_.data() + DenseIndex(x, y, z);
                    visit(base + c[0].start, base + c[1].start, c[0].head, at);
                } else {
                    const auto [r, end] = StillRecords(x, y, z);
                    const int cell = FindCell(CellKey(x, y, z));
                    visit(r, end, cell >= 0 ? cells_[cell].head : nullptr, at);
                }
            }
        }
    }
}

template <typename F>
void PhysicsWorld::ForBinCells(const glm::ivec3& lo, const glm::ivec3& hi, F&& visit) {
    const Record* base = records_.data();
    if (ForDenseBox(lo, hi, [&](std::size_t i, const glm::ivec3& at) {
            DenseCell* c = denseCells_.data() + i;
            visit(base + c[0].start, base + c[1].start, c[0].head, ~static_cast<int>(i), at);
        }))
        return;
    for (int x = lo.x; x <= hi.x; ++x) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int z = lo.z; z <= hi.z; ++z) {
                const glm::ivec3 at(x, y, z);
                if (InDense(x, y, z)) {
                    const std::size_t i = DenseIndex(x, y, z);
                    DenseCell* c = denseCells_.data() + i;
                    visit(base + c[0].start, base + c[1].start, c[0].head, ~static_cast<int>(i),
                          at);
                } else {
                    const auto [r, end] = StillRecords(x, y, z);
                    const int cell = InsertCell(CellKey(x, y, z));
                    visit(r, end, cells_[cell].head, cell, at);
                }
            }
        }
    }
}

void PhysicsWorld::AddNear(int pi, int qi) {
    int8_t& count = proxies_[pi].nearCount;
    if (count < 0) return;
    Near& n = near_[proxies_[pi].list];
    for (int k = 0; k < count; ++k) {
        if (n.proxy[k] == qi) return;
    }
    if (count == Near::kCapacity) {
        count = -1;
        return;
    }
    n.proxy[count++] = qi;
}

void PhysicsWorld::Gather(int pi) {
    // The still colliders and the movers whose binned boxes touch this one's; each mover
    // found learns of this one too, as it may not look again before the two meet.
    proxies_[pi].nearCount = 0;
    ForCells(proxies_[pi].lo, proxies_[pi].hi,
             [&](const Record* r, const Record* end, const int* heads, const glm::ivec3& at) {
                 GatherIn(pi, r, end, heads, at);
             });
}

void PhysicsWorld::Consider(int pi, int qi, std::vector<Pair>& out) const {
    const Proxy& p = proxies_[pi];
    const Proxy& q = proxies_[qi];
    // Colliders of one object never touch each other, as parts of one body; a pair of two
    // solids is never a contact.
    if (p.owner == q.owner || (!p.trigger && !q.trigger)) return;
    if (!p.box.Intersects(q.box)) return;
    if (p.sphere && q.sphere) {
        // Overlaps' own test for two spheres, without reading the whole shapes.
        const glm::vec3 d = p.center - q.center;
        const float reach = p.radius + q.radius;
        if (!(glm::dot(d, d) <= reach * reach)) return;
    } else {
        // A kept shape is read where it lies; only a sphere's is built.
        const auto kept = [this](int i) -> const ColliderShape& {
            return shapes_[links_[i].shape];
        };
        const bool touching =
            p.sphere   ? Overlaps(ColliderShape::Sphere(p.center, p.radius), kept(qi))
            : q.sphere ? Overlaps(kept(pi), ColliderShape::Sphere(q.center, q.radius))
                       : Overlaps(kept(pi), kept(qi));
        if (!touching) return;
    }
    if (p.id < q.id) {
        out.push_back({p.id, q.id, pi, qi});
    } else {
        out.push_back({q.id, p.id, qi, pi});
    }
}

void PhysicsWorld::FindPairs() {
    // Pairs of two colliders that did not move stand as they were; only the movers are tested,
    // each against what shares its cells, still or moving, and against the large colliders. Two
    // movers find each other both ways, and the one with the lower id keeps the pair; two
    // colliders sharing several cells meet only in the first cell they share.
    // A collider leaving the world marks its slot moved too, so a pair whose slots are both
    // unmarked still holds its two colliders.
    // The standing pairs stay at the front of the contact list, in order, without a copy.
    // Nothing in this pass grows the lists of slots: they are held apart, so that their places
    // are not read again after each byte written.
    Proxy* const proxies = proxies_.data();
    uint8_t* const changed = changed_.data();
    const int* const moved = moved_.data();
    const std::size_t count = moved_.size();
    dropped_.clear();
    std::size_t standing = 0;
    for (const Pair& pair : current_) {
        if (changed[pair.proxyA] | changed[pair.proxyB]) {
            dropped_.push_back(pair);
        } else {
            current_[standing++] = pair;
        }
    }
    current_.resize(standing);
    fresh_.clear();
    WorkerPool& workers = Workers();
    if (workers.Threads() > 1 && count >= splitFrom_) {
        // Each chunk of movers is tested into a list of its own, and the lists are joined in
        // the order of the chunks: the same pairs in the same order whatever the threads.
        const std::size_t chunks = (count + kChunk - 1) / kChunk;
        if (chunkPairs_.size() < chunks) chunkPairs_.resize(chunks);
        workers.For(count, kChunk, [this](std::size_t begin, std::size_t end) {
            std::vector<Pair>& out = chunkPairs_[begin / kChunk];
            out.clear();
            TestMovers(begin, end, out);
        });
        for (std::size_t c = 0; c < chunks; ++c)
            fresh_.insert(fresh_.end(), chunkPairs_[c].begin(), chunkPairs_[c].end());
    } else {
        TestMovers(0, count, fresh_);
    }
    for (std::size_t k = 0; k < count; ++k) {
        proxies[moved[k]].moved = false;
        changed[moved[k]] = 0;
    }
    moved_.clear();
}

void PhysicsWorld::TestMovers(std::size_t begin, std::size_t end, std::vector<Pair>& out) const {
    // Reads the world only: chunks of movers may be tested at once.
    const Proxy* const proxies = proxies_.data();
    const int* const moved = moved_.data();
    const std::size_t count = moved_.size();
    const int n = static_cast<int>(proxies_.size());
    const bool fetch = proxies_.size() >= kFetchAheadFrom;
    for (std::size_t k = begin; k < end; ++k) {
        // The neighbours of the movers a few places on are fetched while this one is tested.
        if (fetch && k + 8 < count) {
            const Proxy& l = proxies[moved[k + 8]];
            if (l.nearCount > 0 && !l.big && l.list >= 0) __builtin_prefetch(&near_[l.list]);
        }
        if (fetch && k + 4 < count) {
            const Proxy& l = proxies[moved[k + 4]];
            if (!l.big && l.list >= 0) {
                const Near& near = near_[l.list];
                for (int j = 0; j < l.nearCount; ++j)
                    __builtin_prefetch(&proxies[near.proxy[j]]);
            }
        }
        const int pi = moved[k];
        const Proxy& p = proxies[pi];
        if (!p.valid) continue;  // a free slot is never valid
        const auto keeps = [&p](const Proxy& q) { return !q.moved || p.id < q.id; };
        if (p.big) {
            for (int qi = 0; qi < n; ++qi) {
                const Proxy& q = proxies[qi];
                if (qi == pi || !q.valid || !keeps(q)) continue;
                Consider(pi, qi, out);
            }
            continue;
        }
        if (p.nearCount >= 0) {
            const Near& near = near_[p.list];
            for (int k = 0; k < p.nearCount; ++k) {
                const int qi = near.proxy[k];
                const Proxy& q = proxies[qi];
                // One grown too large for the grid since is met through big_ below. Most
                // neighbours miss by their boxes: those are told apart here, without the call.
                if (q.valid && !q.big && keeps(q) && p.box.Intersects(q.box)) Consider(pi, qi, out);
            }
            for (const int qi : big_) {
                if (keeps(proxies[qi])) Consider(pi, qi, out);
            }
            continue;
        }
        // Too many neighbours to keep: the grid is searched. A still collider's first cell
        // follows from its box, without reading its proxy.
        const auto firstShared = [this, &p](const Bounds& box, const glm::ivec3& at) {
            return glm::max(p.lo, CellOf(box.min)) == at;
        };
        // A solid meets triggers only; a trigger meets everything.
        const int firstChain = p.trigger ? 0 : 1;
        const auto visit = [&](const Record* r, const Record* end, const int* heads,
                               const glm::ivec3& at) {
            for (; r != end; ++r) {
                if (r->tag < 0 || (!p.trigger && !r->trigger())) continue;
                if (r->box.Intersects(p.box) && firstShared(r->box, at))
                    Consider(pi, r->proxy(), out);
            }
            if (!heads) return;
            for (int chain = firstChain; chain < 2; ++chain) {
                for (int e = heads[chain]; e >= 0; e = entries_[e].next) {
                    const int qi = entries_[e].proxy;
                    const Proxy& q = proxies_[qi];
                    if (qi == pi || !q.box.Intersects(p.box)) continue;
                    if (glm::max(p.lo, q.lo) == at && keeps(q)) Consider(pi, qi, out);
                }
            }
        };
        ForCells(p.lo, p.hi, visit);
        for (const int qi : big_) {
            if (keeps(proxies[qi])) Consider(pi, qi, out);
        }
    }
}

/*
 * One fixed step of contacts.
 *
 * Colliders sit in a uniform grid at their last known pose. A collider is read again and
 * re-binned only when its transform, its shape or its trigger flag changed, or it entered the
 * world; the cost of a step grows with what moved, and a static level costs nothing. Colliders
 * unchanged for a few steps are packed by cell into a still grid, rebuilt only once enough have
 * left or joined it; the others sit in a movers' grid updated in place, within the still grid's
 * cells where they lie in its extent. A mover is binned by its box grown by a margin, and
 * gathers the colliders whose binned boxes touch that one when it is binned (telling the movers
 * among them of itself); while it stays inside, a step tests only those, and one with too many
 * to keep searches the grid instead. Colliders spanning more than 64 cells (floors, level-wide
 * volumes) sit in a list of their own and are tested against the colliders that moved; one of
 * them that moves is tested against everything.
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
    // The lists of pairs hold room for twice the pairs standing now, and double when they
    // reach it; a step rarely makes more pairs than stood before it.
    const std::size_t room = 2 * current_.size() + 64;
    for (std::vector<Pair>* list : {&dropped_, &fresh_, &current_, &entered_}) {
        if (list->capacity() < room) list->reserve(std::max(room, 2 * list->capacity()));
    }
    Refresh();
    SettleStill();
    FindPairs();
    SortFresh();

    // Of the pairs tested anew, those not touching at the last step have begun; the ones that
    // were are among the pairs of the movers set aside.
    entered_.clear();
    std::size_t k = 0;
    for (const Pair& p : fresh_) {
        while (k < dropped_.size() && dropped_[k] < p)
            ++k;
        if (k < dropped_.size() && dropped_[k].SameAs(p)) continue;
        entered_.push_back(p);
    }
    // The standing pairs and the fresh ones, both sorted, make the new contact list: merged
    // from the back, so that the standing ones move only to make room. No pair is in both.
    const std::size_t standing = current_.size();
    current_.resize(standing + fresh_.size());
    std::size_t i = standing, j = fresh_.size(), out = current_.size();
    while (j > 0) {
        if (i > 0 && fresh_[j - 1] < current_[i - 1]) {
            current_[--out] = current_[--i];
        } else {
            current_[--out] = fresh_[--j];
        }
    }
    Report();
}

void PhysicsWorld::SortFresh() {
    // Fewer pairs sort faster by comparing; ids past 32 bits do not make one key.
    constexpr std::size_t kRadixFrom = 96;
    constexpr int kDigit = 8;
    constexpr uint64_t kDigitMask = (1u << kDigit) - 1;
    const std::size_t n = fresh_.size();
    if (n < kRadixFrom || nextId_ > (uint64_t{1} << 32)) {
        std::sort(fresh_.begin(), fresh_.end());
        return;
    }
    // Both ids fit in idBits, so (idA, idB) orders as idA << idBits | idB: the digits of that
    // key, lowest first, each pass stable.
    const int idBits = std::bit_width(nextId_ - 1);
    const auto key = [idBits](const Pair& p) { return p.idA << idBits | p.idB; };
    const int passes = (2 * idBits + kDigit - 1) / kDigit;
    uint32_t counts[64 / kDigit][1u << kDigit];
    std::memset(counts, 0, sizeof counts[0] * static_cast<std::size_t>(passes));
    for (const Pair& p : fresh_) {
        const uint64_t k = key(p);
        for (int d = 0; d < passes; ++d)
            ++counts[d][(k >> (d * kDigit)) & kDigitMask];
    }
    entered_.resize(n);
    Pair* from = fresh_.data();
    Pair* to = entered_.data();
    for (int d = 0; d < passes; ++d) {
        uint32_t* count = counts[d];
        const uint64_t first = (key(from[0]) >> (d * kDigit)) & kDigitMask;
        if (count[first] == n) continue;  // one digit for all: the pass changes nothing
        uint32_t at = 0;
        for (uint32_t& c : counts[d]) {
            const uint32_t here = c;
            c = at;
            at += here;
        }
        const int shift = d * kDigit;
        for (std::size_t i = 0; i < n; ++i)
            to[count[(key(from[i]) >> shift) & kDigitMask]++] = from[i];
        std::swap(from, to);
    }
    if (from != fresh_.data()) fresh_.swap(entered_);
}

void PhysicsWorld::Report() {
    ReportingScope scope(reporting_);
    for (std::size_t i = 0; i < entered_.size(); ++i) {
        const Pair p = entered_[i];
        if (!Live(p)) continue;
        // Held by pointer: a callback may register colliders and so move the proxies.
        Collider* a = proxies_[p.proxyA].collider;
        Collider* b = proxies_[p.proxyB].collider;
        const auto deliver = [this, &p](Collider& self, Collider& other) {
            GameObject& owner = self.gameObject();
            const std::size_t count = owner.components().size();
            for (std::size_t c = 0; c < count; ++c) {
                if (!Live(p)) return;
                Component& component = *owner.components()[c];
                if (component.isActiveAndEnabled()) component.OnTriggerEnter(other);
            }
        };
        deliver(*a, *b);
        deliver(*b, *a);
    }
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                bool includeTriggers, BoundsFilter filter) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) return 0;
    Refresh();
    const ColliderShape probe = ColliderShape::Sphere(center, radius);
    const Bounds probeBox = BoundsOf(probe);
    found_.clear();
    const auto test = [&](int qi) {
        const Proxy& q = proxies_[qi];
        if (!includeTriggers && q.trigger) return;
        if (!q.box.Intersects(probeBox)) return;
        if (q.sphere) {
            // Overlaps' own test for two spheres, without building the other's whole shape.
            const glm::vec3 d = center - q.center;
            const float reach = radius + q.radius;
            if (!(glm::dot(d, d) <= reach * reach)) return;
        } else if (!Overlaps(probe, shapes_[links_[qi].shape])) {
            return;
        }
        // The box is the one the refresh above made from the collider's current shape.
        if (filter.keep && !filter.keep(filter.context, q.box)) return;
        found_.push_back({q.id, q.collider});
    };
    const glm::ivec3 lo = CellOf(probeBox.min);
    const glm::ivec3 hi = CellOf(probeBox.max);
    const glm::dvec3 span = glm::dvec3(hi) - glm::dvec3(lo) + 1.0;
    if (span.x * span.y * span.z > kMaxCellsPerProxy) {
        // Every collider, in the order of ids: what is found needs no sorting.
        for (const IdSlot& f : idOrder_) {
            if (f.slot >= 0 && proxies_[f.slot].valid) test(f.slot);
        }
        for (const Found& f : found_)
            out.push_back(f.collider);
        return static_cast<int>(found_.size());
    }
    if (++seenStamp_ == 0) {  // the stamp wrapped: old marks could look current
        std::fill(seen_.begin(), seen_.end(), 0);
        seenStamp_ = 1;
    }
    for (int x = lo.x; x <= hi.x; ++x) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int z = lo.z; z <= hi.z; ++z) {
                auto [r, end] = StillRecords(x, y, z);
                for (; r != end; ++r) {
                    if (r->tag < 0 || seen_[r->proxy()] == seenStamp_) continue;
                    seen_[r->proxy()] = seenStamp_;
                    test(r->proxy());
                }
                const int* heads = MoverHeads(x, y, z);
                if (!heads) continue;
                for (int chain = includeTriggers ? 1 : 0; chain >= 0; --chain) {
                    for (int e = heads[chain]; e >= 0; e = entries_[e].next) {
                        const int qi = entries_[e].proxy;
                        if (seen_[qi] == seenStamp_) continue;
                        seen_[qi] = seenStamp_;
                        test(qi);
                    }
                }
            }
        }
    }
    for (const int qi : big_)
        test(qi);
    // Sorted by the ids kept beside the colliders, not read through them.
    std::sort(found_.begin(), found_.end(),
              [](const Found& x, const Found& y) { return x.id < y.id; });
    for (const Found& f : found_)
        out.push_back(f.collider);
    return static_cast<int>(found_.size());
}

}  // namespace engine
