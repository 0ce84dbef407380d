// The one random source of the game: a seedable 32-bit generator. It is also a standard
// UniformRandomBitGenerator, so std::shuffle and the distributions can use it.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace tp {

/// PCG-XSH-RR 64/32: small, fast, and the same sequence on every platform for a seed.
class Random {
  public:
    using result_type = uint32_t;
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { reseed(seed); }

    void reseed(uint64_t seed);
    uint32_t next();
    uint32_t operator()() { return next(); }
    static constexpr uint32_t min() { return 0; }
    static constexpr uint32_t max() { return 0xffffffffu; }

    /// A fraction in [0, 1): next() / 2^32.
    double fraction() { return next() / 4294967296.0; }
    /// A value in [lo, hi) (a float helper for effects).
    float range(float lo, float hi) { return lo + float(fraction()) * (hi - lo); }

    /// Fisher-Yates shuffle driven by next() % (i + 1); the same seed gives the same order.
    template <class It>
    void shuffle(It first, It last) {
        auto n = std::distance(first, last);
        for (auto i = n - 1; i > 0; --i) {
            auto j = static_cast<decltype(i)>(next() % static_cast<uint32_t>(i + 1));
            std::iter_swap(first + i, first + j);
        }
    }

    /// A seed from the operating system's entropy source.
    static uint64_t osSeed();

  private:
    uint64_t m_state = 0;
    uint64_t m_inc = 0;
};

}  // namespace tp
