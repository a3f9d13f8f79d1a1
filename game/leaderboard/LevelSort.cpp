#include "game/leaderboard/LevelSort.h"

#include <algorithm>

#include "game/core/KrakenData.h"

namespace game {

namespace {

bool LowerLevel(const KrakenData* a, const KrakenData* b) {
    return a->Level < b->Level;
}

// Beyond this many distinct levels the counts would cost more than they save.
constexpr long kMaxSpan = 4096;

}  // namespace

void LevelSort::Sort(std::vector<KrakenData*>& records) {
    if (records.size() < 2) return;
    const auto [low, high] = std::minmax_element(records.begin(), records.end(), LowerLevel);
    const int lowest = (*low)->Level;
    const long span = static_cast<long>((*high)->Level) - lowest + 1;
    if (span > kMaxSpan) {
        std::stable_sort(records.begin(), records.end(), LowerLevel);
        return;
    }
    // starts_[k]: how many records have a level below lowest + k.
    starts_.assign(static_cast<std::size_t>(span) + 1, 0);
    for (const KrakenData* d : records)
        ++starts_[static_cast<std::size_t>(d->Level - lowest) + 1];
    for (std::size_t i = 1; i < starts_.size(); ++i)
        starts_[i] += starts_[i - 1];
    sorted_.resize(records.size());
    for (KrakenData* d : records)
        sorted_[starts_[static_cast<std::size_t>(d->Level - lowest)]++] = d;
    records.swap(sorted_);
}

}  // namespace game
