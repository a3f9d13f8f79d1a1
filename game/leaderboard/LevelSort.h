#pragma once

#include <cstddef>
#include <vector>

namespace game {

class KrakenData;

// Ascending by level, ties in their order before (what a stable sort gives), by counting: the
// levels span a few values. The standings at a level's end sort the ranking's order by the levels
// held then. The sorter keeps its work lists between sorts, so that sorting allocates nothing
// once warm.
class LevelSort {
public:
    void Sort(std::vector<KrakenData*>& records);

private:
    std::vector<KrakenData*> sorted_;
    std::vector<std::size_t> starts_;
};

}  // namespace game
