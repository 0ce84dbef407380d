/*
 * Generates seeded 32-bit random numbers with PCG32, where equal seeds give equal sequences.
 */
#include "engine/random.h"

#include <fstream>
#include <random>

namespace tp {

void Random::reseed(uint64_t seed) {
    m_state = 0;
    // The low bit keeps the increment odd, which the full period needs.
    m_inc = (seed << 1u) | 1u;
    next();
    m_state += seed ^ 0xda3e39cb94b95bdbULL;
    next();
}

uint32_t Random::next() {
    uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask avoids an undefined shift by 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint64_t Random::osSeed() {
    std::random_device rd;
    return (uint64_t(rd()) << 32) ^ rd();
}

}  // namespace tp
