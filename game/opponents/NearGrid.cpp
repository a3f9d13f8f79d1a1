#include "game/opponents/NearGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace game {

namespace {

// A floor of any size keeps to this many cells a side: the cells widen instead.
constexpr int kMaxSide = 1024;

}  // namespace

int NearGrid::Col(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - min_.x) / cell_)), 0, cols_ - 1);
}

int NearGrid::Row(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - min_.y) / cell_)), 0, rows_ - 1);
}

void NearGrid::Build(glm::vec2 min, glm::vec2 max, float cell,
                     const std::vector<glm::vec2>& points) {
    min_ = min;
    const glm::vec2 span = glm::max(max - min, glm::vec2(1.0f));
    cell_ = std::max({cell, span.x / kMaxSide, span.y / kMaxSide});
    cols_ = std::max(1, static_cast<int>(std::ceil(span.x / cell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(span.y / cell_)));
    const int cells = cols_ * rows_;
    start_.assign(static_cast<size_t>(cells) + 1, 0);
    cellOf_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const int c = Row(points[i].y) * cols_ + Col(points[i].x);
        cellOf_[i] = c;
        ++start_[static_cast<size_t>(c) + 1];
    }
    for (int c = 0; c < cells; ++c)
        start_[static_cast<size_t>(c) + 1] += start_[static_cast<size_t>(c)];
    items_.resize(points.size());
    // Filled from each cell's end backwards, so the counts serve as cursors.
    for (size_t i = points.size(); i-- > 0;) {
        const int c = cellOf_[i];
        items_[static_cast<size_t>(--start_[static_cast<size_t>(c) + 1])] = static_cast<int>(i);
    }
    // start_[c + 1] now holds cell c's first item: shifted down, start_[c] does.
    for (int c = 0; c < cells; ++c)
        start_[static_cast<size_t>(c)] = start_[static_cast<size_t>(c) + 1];
    start_[static_cast<size_t>(cells)] = static_cast<int>(points.size());
}

}  // namespace game
