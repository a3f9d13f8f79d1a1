#include "game/leaderboard/Ranking.h"

#include <algorithm>
#include <bit>

namespace game {

namespace {

// Room a bucket keeps beside its records, so that records joining at either end seldom lay it
// out again; and the holes it bears before it is laid out again.
constexpr int32_t kSlack = 16;

// Room for more levels than a level's krakens reach, so that a level reached for the first time
// costs only its group's own room.
constexpr std::size_t kLevelsHeld = 64;

}  // namespace

Ranking::Ranking() {
    buckets_.reserve(kLevelsHeld);
    levels_.reserve(kLevelsHeld);
    freeBuckets_.reserve(kLevelsHeld);
}

Ranking::~Ranking() {
    for (Entry& e : entries_) {
        if (e.attached) e.data->Watch(nullptr, -1);
    }
}

int Ranking::Add(KrakenData* data) {
    if (data->Watcher() == this) return data->WatchKey();
    const int key = static_cast<int>(entries_.size());
    Entry& e = entries_.emplace_back();
    e.data = data;
    e.level = data->Level;
    e.alive = data->IsAlive;
    e.pending = true;  // an arrival is read at the next update anyway
    e.player = data->UnitType == UnitType::Player;
    arrivals_.push_back(key);
    if (e.player) players_.push_back(key);
    // Writes between updates, updates and reading the order then never allocate.
    if (pending_.capacity() < entries_.size()) {
        pending_.reserve(2 * entries_.size());
        moves_.reserve(2 * entries_.size());
        scratch_.reserve(2 * entries_.size());
        order_.reserve(2 * entries_.size());
    }
    data->Watch(this, key);
    orderStale_ = true;
    return key;
}

int Ranking::KeyOf(const KrakenData* data) const {
    return data && data->Watcher() == this ? data->WatchKey() : -1;
}

void Ranking::RecordChanged(int key) {
    Entry& e = entries_[static_cast<std::size_t>(key)];
    if (e.pending) return;
    e.pending = true;
    pending_.push_back(key);
}

void Ranking::RecordGone(int key) {
    entries_[static_cast<std::size_t>(key)].attached = false;
}

// A stable ascending sort of the old order (the arrivals at its end), then a reversal. Within the
// new group of level v the sort keeps, in the old order: those that came down from above v, those
// that stayed, those that came up from below, the arrivals. Reversed, the group reads: the
// arrivals backwards, the risers backwards, the stayers backwards, the fallers backwards. So the
// stayers' group flips in place, fallers join at its back (the last in the old order first) and
// risers, then arrivals, at its front (the first in the old order first).
void Ranking::Update() {
    moves_.clear();
    for (const int key : pending_) {
        Entry& e = entries_[static_cast<std::size_t>(key)];
        e.pending = false;
        if (!e.attached) continue;
        if (e.data->Level == e.level) {
            SetAlive(e, e.data->IsAlive);
            continue;
        }
        const Bucket& b = buckets_[static_cast<std::size_t>(e.bucket)];
        moves_.push_back({e.level, Reversed(b) ? -int64_t{e.slot} : int64_t{e.slot}, key});
    }
    pending_.clear();
    // The old order: higher levels first, then the place within the group.
    std::sort(moves_.begin(), moves_.end(), [](const Move& a, const Move& b) {
        return a.fromLevel != b.fromLevel ? a.fromLevel > b.fromLevel : a.place < b.place;
    });
    for (const Move& m : moves_)
        Remove(m.key);

    parity_ = !parity_;

    const auto place = [this](int key, bool atFront) {
        Entry& e = entries_[static_cast<std::size_t>(key)];
        if (e.attached) {
            e.level = e.data->Level;
            e.alive = e.data->IsAlive;
        }
        Insert(key, BucketFor(e.level), atFront);
    };
    for (auto m = moves_.rbegin(); m != moves_.rend(); ++m) {
        if (m->fromLevel > entries_[static_cast<std::size_t>(m->key)].data->Level)
            place(m->key, false);
    }
    for (const Move& m : moves_) {
        if (m.fromLevel < entries_[static_cast<std::size_t>(m.key)].data->Level) place(m.key, true);
    }
    for (const int key : arrivals_) {
        entries_[static_cast<std::size_t>(key)].pending = false;
        place(key, true);
    }
    arrivals_.clear();

    if (emptied_) {
        emptied_ = false;
        std::erase_if(levels_, [this](const std::pair<int, int>& level) {
            if (buckets_[static_cast<std::size_t>(level.second)].count > 0) return false;
            freeBuckets_.push_back(level.second);
            return true;
        });
    }
    orderStale_ = true;
}

int Ranking::BucketFor(int level) {
    const auto at = std::lower_bound(
        levels_.begin(), levels_.end(), level,
        [](const std::pair<int, int>& held, int wanted) { return held.first > wanted; });
    if (at != levels_.end() && at->first == level) return at->second;
    const auto offset = at - levels_.begin();  // the lists may move below
    int index;
    if (!freeBuckets_.empty()) {
        index = freeBuckets_.back();
        freeBuckets_.pop_back();
    } else {
        index = static_cast<int>(buckets_.size());
        buckets_.emplace_back();
        // Levels come and go as the groups empty and fill: their lists never grow again for it.
        levels_.reserve(buckets_.size());
        freeBuckets_.reserve(buckets_.size());
    }
    Bucket& b = buckets_[static_cast<std::size_t>(index)];
    b.level = level;
    b.flipped = parity_;  // a new group reads front to back
    b.head = b.tail = static_cast<int32_t>(b.slots.size() / 2);
    levels_.insert(levels_.begin() + offset, {level, index});
    return index;
}

void Ranking::Insert(int key, int bucket, bool atFront) {
    Entry& e = entries_[static_cast<std::size_t>(key)];
    Bucket& b = buckets_[static_cast<std::size_t>(bucket)];
    const bool physicalFront = atFront != Reversed(b);
    if (physicalFront ? b.head == 0 : b.tail == static_cast<int32_t>(b.slots.size())) Relay(b);
    const int32_t slot = physicalFront ? --b.head : b.tail++;
    b.slots[static_cast<std::size_t>(slot)] = key;
    ++b.count;
    e.bucket = bucket;
    e.slot = slot;
    if (e.alive) {
        TreeAdd(b, slot, 1);
        ++b.alive;
        ++aliveCount_;
    }
}

void Ranking::Remove(int key) {
    Entry& e = entries_[static_cast<std::size_t>(key)];
    Bucket& b = buckets_[static_cast<std::size_t>(e.bucket)];
    b.slots[static_cast<std::size_t>(e.slot)] = -1;
    --b.count;
    if (e.alive) {
        TreeAdd(b, e.slot, -1);
        --b.alive;
        --aliveCount_;
    }
    e.bucket = -1;
    e.slot = -1;
    if (b.count == 0) {
        b.head = b.tail = static_cast<int32_t>(b.slots.size() / 2);
        emptied_ = true;
        return;
    }
    // The ends always hold a record: the group's first and last are read at once.
    while (b.slots[static_cast<std::size_t>(b.head)] < 0)
        ++b.head;
    while (b.slots[static_cast<std::size_t>(b.tail - 1)] < 0)
        --b.tail;
    if (b.tail - b.head > 2 * b.count + 2 * kSlack) Relay(b);
}

void Ranking::SetAlive(Entry& e, bool alive) {
    if (e.alive == alive) return;
    e.alive = alive;
    Bucket& b = buckets_[static_cast<std::size_t>(e.bucket)];
    const int32_t delta = alive ? 1 : -1;
    TreeAdd(b, e.slot, delta);
    b.alive += delta;
    aliveCount_ = aliveCount_ + static_cast<std::size_t>(static_cast<int64_t>(delta));
}

void Ranking::Relay(Bucket& b) {
    // Room for the group twice over. A group that outgrows its room takes room for every record
    // twice over: once warm, the groups only trade records and never grow again.
    const auto wanted = static_cast<std::size_t>(2 * b.count + 2 * kSlack);
    const std::size_t size = wanted <= b.slots.size()
                                 ? b.slots.size()
                                 : std::max(wanted, 2 * entries_.size() + 2 * kSlack);
    scratch_.clear();
    for (int32_t s = b.head; s < b.tail; ++s) {
        const int32_t key = b.slots[static_cast<std::size_t>(s)];
        if (key < 0) continue;
        scratch_.push_back(key);
        // Emptied where it stands, at the cost of the records rather than of all the room.
        if (entries_[static_cast<std::size_t>(key)].alive) TreeAdd(b, s, -1);
        b.slots[static_cast<std::size_t>(s)] = -1;
    }
    if (size > b.slots.size()) {
        b.slots.assign(size, -1);
        b.tree.assign(size + 1, 0);
    }
    b.head = static_cast<int32_t>((size - scratch_.size()) / 2);
    b.tail = b.head + static_cast<int32_t>(scratch_.size());
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const int32_t slot = b.head + static_cast<int32_t>(i);
        const int key = scratch_[i];
        Entry& e = entries_[static_cast<std::size_t>(key)];
        b.slots[static_cast<std::size_t>(slot)] = key;
        e.slot = slot;
        if (e.alive) TreeAdd(b, slot, 1);
    }
}

void Ranking::TreeAdd(Bucket& b, int32_t slot, int32_t delta) {
    const std::size_t n = b.tree.size();
    for (std::size_t i = static_cast<std::size_t>(slot) + 1; i < n; i += i & (~i + 1))
        b.tree[i] += delta;
}

int32_t Ranking::TreeBefore(const Bucket& b, int32_t slot) const {
    int32_t sum = 0;
    for (std::size_t i = static_cast<std::size_t>(slot); i > 0; i -= i & (~i + 1))
        sum += b.tree[i];
    return sum;
}

int32_t Ranking::TreeFind(const Bucket& b, int32_t k) const {
    const std::size_t n = b.tree.size() - 1;
    std::size_t at = 0;
    for (std::size_t step = std::bit_floor(n); step > 0; step >>= 1) {
        if (at + step <= n && b.tree[at + step] <= k) {
            at += step;
            k -= b.tree[at];
        }
    }
    return static_cast<int32_t>(at);
}

int32_t Ranking::LogicalFront(const Bucket& b) const {
    return Reversed(b) ? b.tail - 1 : b.head;
}

int Ranking::FrontKey() const {
    if (!levels_.empty()) {
        const Bucket& b = buckets_[static_cast<std::size_t>(levels_.front().second)];
        return b.slots[static_cast<std::size_t>(LogicalFront(b))];
    }
    return arrivals_.empty() ? -1 : arrivals_.front();
}

int Ranking::LevelNow(const Entry& e) const {
    return e.attached ? static_cast<int>(e.data->Level) : e.level;
}

KrakenData* Ranking::Front() const {
    const int key = FrontKey();
    return key < 0 ? nullptr : entries_[static_cast<std::size_t>(key)].data;
}

std::size_t Ranking::HoldingFrontLevel() const {
    const int key = FrontKey();
    if (key < 0) return 0;
    const int top = LevelNow(entries_[static_cast<std::size_t>(key)]);
    // The bucket as ranked, corrected by the records written since and the arrivals.
    int64_t count = 0;
    const auto at = std::lower_bound(
        levels_.begin(), levels_.end(), top,
        [](const std::pair<int, int>& held, int wanted) { return held.first > wanted; });
    if (at != levels_.end() && at->first == top)
        count = buckets_[static_cast<std::size_t>(at->second)].count;
    for (const int written : pending_) {
        const Entry& e = entries_[static_cast<std::size_t>(written)];
        const bool was = e.level == top;
        const bool is = LevelNow(e) == top;
        count += static_cast<int64_t>(is) - static_cast<int64_t>(was);
    }
    for (const int arrival : arrivals_)
        count += LevelNow(entries_[static_cast<std::size_t>(arrival)]) == top ? 1 : 0;
    return static_cast<std::size_t>(count);
}

KrakenData* Ranking::Alive(std::size_t i) const {
    for (const auto& [level, index] : levels_) {
        const Bucket& b = buckets_[static_cast<std::size_t>(index)];
        const auto held = static_cast<std::size_t>(b.alive);
        if (i >= held) {
            i -= held;
            continue;
        }
        const auto k = static_cast<int32_t>(Reversed(b) ? held - 1 - i : i);
        return entries_[static_cast<std::size_t>(b.slots[static_cast<std::size_t>(TreeFind(b, k))])]
            .data;
    }
    return nullptr;
}

int Ranking::AlivePlace(const Entry& e) const {
    int place = 1;
    for (const auto& [level, index] : levels_) {
        if (index == e.bucket) break;
        place += buckets_[static_cast<std::size_t>(index)].alive;
    }
    const Bucket& b = buckets_[static_cast<std::size_t>(e.bucket)];
    const int32_t before = TreeBefore(b, e.slot);
    return place + (Reversed(b) ? b.alive - 1 - before : before);
}

KrakenData* Ranking::FirstAlivePlayer(int& place) const {
    KrakenData* first = nullptr;
    place = 0;
    for (const int key : players_) {
        const Entry& e = entries_[static_cast<std::size_t>(key)];
        if (e.bucket < 0 || !e.alive) continue;
        if (e.attached && e.data->UnitType != UnitType::Player) continue;
        const int at = AlivePlace(e);
        if (!first || at < place) {
            first = e.data;
            place = at;
        }
    }
    return first;
}

template <typename Visit>
void Ranking::Walk(Visit&& visit) const {
    for (const auto& [level, index] : levels_) {
        const Bucket& b = buckets_[static_cast<std::size_t>(index)];
        if (Reversed(b)) {
            for (int32_t s = b.tail; s-- > b.head;) {
                const int32_t key = b.slots[static_cast<std::size_t>(s)];
                if (key >= 0) visit(entries_[static_cast<std::size_t>(key)]);
            }
        } else {
            for (int32_t s = b.head; s < b.tail; ++s) {
                const int32_t key = b.slots[static_cast<std::size_t>(s)];
                if (key >= 0) visit(entries_[static_cast<std::size_t>(key)]);
            }
        }
    }
}

const std::vector<KrakenData*>& Ranking::Order() const {
    if (!orderStale_) return order_;
    orderStale_ = false;
    order_.clear();
    Walk([this](const Entry& e) { order_.push_back(e.data); });
    for (const int key : arrivals_)
        order_.push_back(entries_[static_cast<std::size_t>(key)].data);
    return order_;
}

void Ranking::AppendAlive(std::vector<KrakenData*>& out) const {
    Walk([&out](const Entry& e) {
        if (e.alive) out.push_back(e.data);
    });
}

nlohmann::json TraceValue(const Ranking& ranking) {
    std::vector<KrakenData*> alive;
    ranking.AppendAlive(alive);
    return TraceValue(alive);
}

}  // namespace game
