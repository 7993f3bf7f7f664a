#include "lesson/seeded_random.h"

namespace corvessa {

std::uint64_t SeededRandom::next() {
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::nextBelow(int bound) {
    if (bound <= 1) return 0;
    const std::uint64_t range = std::uint64_t(bound);
    // Values at or above the largest multiple of the range would favour the low results.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t v = next();
    while (v >= limit) v = next();
    return int(v % range);
}

} // namespace corvessa
