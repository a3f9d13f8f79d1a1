#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/KrakenData.h"

namespace game {

// Every record registered, in rank order. An update gives what a stable ascending sort by level
// followed by a reversal of the whole list gives: levels descending, each group of tied records
// in the reverse of its order before, records that arrived since the last update taken as if they
// stood at the end. So krakens of one level take turns at the top.
//
// The records sit in one bucket per level. Flipping every tied group is one flag for all buckets;
// a record that changed level leaves a hole in its old bucket and goes to an end of its new one,
// in the place the old order gives it. The records say when their level or life is written, so an
// update costs the levels, the records written since the last one and the rows read, not the
// number of records. The living and their places are counted, per bucket, in a Fenwick tree over
// the bucket's slots.
//
// The order and the living are those of the last update (plus the arrivals since, at the end of
// the order); levels and lives written since show at the next update.
class Ranking final : public RecordWatcher {
public:
    Ranking();
    ~Ranking();
    Ranking(const Ranking&) = delete;
    Ranking& operator=(const Ranking&) = delete;

    // The record joins at the end of the order. Returns its key (the order it joined in), or that
    // of its first joining when it is there already. One ranking watches a record.
    int Add(KrakenData* data);
    int KeyOf(const KrakenData* data) const;
    void Update();

    std::size_t size() const { return entries_.size(); }
    // Built when read after a change: the level-end lists read it, the frames do not.
    const std::vector<KrakenData*>& Order() const;
    KrakenData* Front() const;
    // How many records have, now, the level that the first one has now.
    std::size_t HoldingFrontLevel() const;

    // The living, as of the last update, in rank order.
    std::size_t AliveCount() const { return aliveCount_; }
    KrakenData* Alive(std::size_t i) const;
    // The first living record of a player (a player when it joined) and its place among the
    // living, from 1; nullptr and 0 without one.
    KrakenData* FirstAlivePlayer(int& place) const;
    void AppendAlive(std::vector<KrakenData*>& out) const;

    void RecordChanged(int key) override;
    void RecordGone(int key) override;

private:
    struct Entry {
        KrakenData* data = nullptr;
        // Level and life as ranked at the last update.
        int level = 0;
        bool alive = false;
        // Written since the last update (arrivals count as written).
        bool pending = false;
        bool player = false;
        // Still there to read: a destroyed record keeps its place and its last values.
        bool attached = true;
        // -1 until the first update after it joined.
        int bucket = -1;
        int32_t slot = -1;
    };

    // One level's records, in slots [head, tail) with holes (-1) where records left. The tied
    // group reads front to back, or back to front when `flipped` differs from the ranking's parity.
    struct Bucket {
        int level = 0;
        bool flipped = false;
        std::vector<int32_t> slots;
        // Fenwick tree of the living over the slots, from index 1.
        std::vector<int32_t> tree;
        int32_t head = 0;
        int32_t tail = 0;
        int32_t count = 0;
        int32_t alive = 0;
    };

    struct Move {
        int fromLevel;
        // The place in the old group, read in the group's order.
        int64_t place;
        int key;
    };

    bool Reversed(const Bucket& b) const { return b.flipped != parity_; }
    int BucketFor(int level);
    void Insert(int key, int bucket, bool atFront);
    void Remove(int key);
    void SetAlive(Entry& e, bool alive);
    // Lays the bucket's records out again in the middle of its room, growing the room first
    // when the records fill more than half of it.
    void Relay(Bucket& b);
    void TreeAdd(Bucket& b, int32_t slot, int32_t delta);
    // The living in slots [0, slot).
    int32_t TreeBefore(const Bucket& b, int32_t slot) const;
    // The slot of the k-th living record (from 0), front to back.
    int32_t TreeFind(const Bucket& b, int32_t k) const;
    int32_t LogicalFront(const Bucket& b) const;
    int FrontKey() const;
    // The level the record holds now; a destroyed one keeps its last.
    int LevelNow(const Entry& e) const;
    int AlivePlace(const Entry& e) const;
    template <typename Visit>
    void Walk(Visit&& visit) const;

    std::vector<Entry> entries_;
    std::vector<Bucket> buckets_;
    std::vector<int> freeBuckets_;
    // (level, bucket) of the buckets in use, highest level first.
    std::vector<std::pair<int, int>> levels_;
    std::vector<int> pending_;
    std::vector<int> arrivals_;
    std::vector<int> players_;
    std::vector<Move> moves_;
    std::vector<int32_t> scratch_;
    bool parity_ = false;
    bool emptied_ = false;
    std::size_t aliveCount_ = 0;
    mutable std::vector<KrakenData*> order_;
    mutable bool orderStale_ = false;
};

// The trace names the living by their nicknames, in rank order.
nlohmann::json TraceValue(const Ranking& ranking);

}  // namespace game
