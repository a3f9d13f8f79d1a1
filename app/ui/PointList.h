#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#include <glm/glm.hpp>

namespace app {

// A short list of points kept on the stack: the outlines icons and portraits draw each frame are
// built here instead of on the heap. Points past the capacity are dropped (an assert in debug).
template <size_t N>
class PointList {
public:
    void push_back(glm::vec2 p) {
        assert(size_ < N && "PointList is full; raise its capacity");
        if (size_ < N) points_[size_++] = p;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const glm::vec2* data() const { return points_.data(); }
    const glm::vec2* begin() const { return points_.data(); }
    const glm::vec2* end() const { return points_.data() + size_; }
    const glm::vec2& operator[](size_t i) const { return points_[i]; }

private:
    std::array<glm::vec2, N> points_{};
    size_t size_ = 0;
};

}  // namespace app
