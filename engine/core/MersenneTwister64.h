#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The 64-bit Mersenne twister (the same numbers as std::mt19937_64 for the same seed), refilled
// a block at a time: the state is regenerated and tempered in three straight loops, so a draw is
// a load and an increment instead of a branchy per-call twist.
class MersenneTwister64 {
public:
    using result_type = uint64_t;
    static constexpr result_type default_seed = 5489u;

    explicit MersenneTwister64(result_type seed = default_seed) { this->seed(seed); }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

    void seed(result_type value) {
        state_[0] = value;
        for (std::size_t i = 1; i < kN; ++i)
            state_[i] = kInitMultiplier * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
        next_ = kN;
    }

    result_type operator()() {
        if (next_ == kN) Refill();
        return out_[next_++];
    }

    void discard(unsigned long long count) {
        for (; count > 0; --count)
            (*this)();
    }

private:
    static constexpr std::size_t kN = 312;
    static constexpr std::size_t kM = 156;
    static constexpr result_type kMatrix = 0xb5026f5aa96619e9ULL;
    static constexpr result_type kUpper = 0xffffffff80000000ULL;
    static constexpr result_type kLower = 0x000000007fffffffULL;
    static constexpr result_type kInitMultiplier = 6364136223846793005ULL;

    static result_type Twist(result_type upper, result_type lower, result_type far) {
        const result_type y = (upper & kUpper) | (lower & kLower);
        // The matrix is applied by mask, not by branch, so the loops vectorise.
        return far ^ (y >> 1) ^ (kMatrix & (0 - (y & 1)));
    }

    void Refill() {
        std::size_t k = 0;
        for (; k < kN - kM; ++k)
            state_[k] = Twist(state_[k], state_[k + 1], state_[k + kM]);
        for (; k < kN - 1; ++k)
            state_[k] = Twist(state_[k], state_[k + 1], state_[k + kM - kN]);
        state_[kN - 1] = Twist(state_[kN - 1], state_[0], state_[kM - 1]);
        for (std::size_t i = 0; i < kN; ++i) {
            result_type z = state_[i];
            z ^= (z >> 29) & 0x5555555555555555ULL;
            z ^= (z << 17) & 0x71d67fffeda60000ULL;
            z ^= (z << 37) & 0xfff7eee000000000ULL;
            z ^= z >> 43;
            out_[i] = z;
        }
        next_ = 0;
    }

    std::array<result_type, kN> state_{};
    std::array<result_type, kN> out_{};
    std::size_t next_ = kN;
};

}  // namespace engine
