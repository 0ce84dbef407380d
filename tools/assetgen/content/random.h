// A small seeded random source for composing pictures. The standard library's distributions
// may differ between library versions; this one gives the same numbers on every machine, so a
// picture is the same file wherever the pack is made.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::content {

class Random {
  public:
    explicit Random(std::uint64_t seed)
        : m_state(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}

    // splitmix64
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Uniform whole number in [0, n); n > 0.
    int below(int n) { return int(next() % std::uint64_t(n)); }

    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[std::size_t(below(int(i)))]);
    }

  private:
    std::uint64_t m_state;
};

}  // namespace assetgen::content
