#pragma once
// The pseudo-random generator behind arrangements that must look random yet stay the same for a
// block every time it is shown (match drop-downs, word-search grid, memory deck).
//
// SplitMix64: a 64-bit counter advanced by a fixed odd step and scrambled by two multiply-xorshift
// rounds. It is tiny, has no warm-up, and every seed (0 included) gives a full-quality stream, so a
// block index can be used as the seed directly. Draws below a bound use rejection, so every value
// of the range is equally likely. The sequence depends on nothing but the seed: the same seed gives
// the same draws on every machine and in every build.
#include <QList>
#include <cstdint>
#include <utility>

namespace corvessa {

class SeededRandom {
public:
    explicit SeededRandom(std::int64_t seed) : m_state(std::uint64_t(seed)) {}

    // The next raw 64-bit value.
    std::uint64_t next();

    // A uniformly distributed integer in 0 … bound − 1; 0 when bound is 1 or less.
    int nextBelow(int bound);

private:
    std::uint64_t m_state;
};

// Uniform shuffle from the end: for k from the length down to 2, swap the elements at k − 1 and a
// draw below k.
template <class T>
void shuffle(QList<T>& list, SeededRandom& random) {
    for (qsizetype k = list.size(); k >= 2; --k) {
        const int j = random.nextBelow(int(k));
        if (j != k - 1) list.swapItemsAt(k - 1, j);
    }
}

} // namespace corvessa
