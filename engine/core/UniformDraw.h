#pragma once

#include <cstdint>

namespace engine {

// A uniform draw over [0, range) from a 64-bit generator, written out rather than left to
// std::uniform_int_distribution: the standard fixes the engines' numbers but not the
// distributions', so libstdc++ and libc++ (the web build) would play a seed differently. This is
// the multiply-and-reject method libstdc++ uses for a 64-bit engine, so desktop runs keep
// their numbers.
struct Product128 {
    uint64_t high;
    uint64_t low;
};

// The full product from 32-bit halves, for targets without a 128-bit integer.
inline Product128 Multiply64Portable(uint64_t a, uint64_t b) {
    const uint64_t aLo = a & 0xffffffffu, aHi = a >> 32, bLo = b & 0xffffffffu, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xffffffffu)};
}

inline Product128 Multiply64(uint64_t a, uint64_t b) {
#ifdef __SIZEOF_INT128__
    __extension__ using Wide = unsigned __int128;
    const Wide p = static_cast<Wide>(a) * b;
    return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
    return Multiply64Portable(a, b);
#endif
}

template <typename Generator>
uint64_t UniformBelow(Generator& generator, uint64_t range) {
    Product128 product = Multiply64(generator(), range);
    if (product.low < range) {
        const uint64_t threshold = (0 - range) % range;
        while (product.low < threshold)
            product = Multiply64(generator(), range);
    }
    return product.high;
}

}  // namespace engine
