#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// The path of a shake: an offset from the shaken value as a function of progress, 0 at both ends.
//
// The shake visits round(vibrato × duration) random points (at least 2) at even intervals and
// moves in straight lines between them. The points alternate between the two sides of a random
// axis, each within `randomness` degrees of its side (0 shakes back and forth along the axis,
// 180 anywhere). The direction is scaled by strength per axis and, with fadeOut, by a factor
// falling linearly to 0 over the shake.
//
// The path is a pure function of the seed, so a shake can be replayed, looped or jumped to its end.
struct ShakePath {
    glm::vec3 strength{0.0f};
    int vibrato = 10;
    float randomness = 90.0f;  // degrees, [0, 180]
    bool fadeOut = true;
    int dimensions = 3;  // 1: x only, 2: the xy plane, 3: space
    float duration = 0.0f;
    uint64_t seed = 0;

    // The two points around the last offset asked for, kept so that the steps of a shake
    // between the same points do not work them out again. Belongs to one path: a path changed
    // after use needs a new one.
    struct Segment {
        int k = -1;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };

    int PointCount() const;
    // Offset at progress t in [0, 1].
    glm::vec3 OffsetAt(float t) const;
    // The same offset, to the bit, reusing the points of `last` when t lies between them.
    glm::vec3 OffsetAt(float t, Segment& last) const;
    // The k-th random point (1 ≤ k ≤ PointCount()); 0 at k = 0 and k = PointCount() + 1.
    glm::vec3 Point(int k) const;

private:
    struct Frame;
    Frame MakeFrame() const;
    glm::vec3 PointIn(const Frame& f, int k) const;
};

}  // namespace engine
