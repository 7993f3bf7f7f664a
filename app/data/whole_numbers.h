#pragma once
// Numbers from outside (the content package, typed answers, formulas) are doubles; turning one
// into an integer type is undefined when it does not fit. Every such conversion goes through here.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace corvessa {

// value truncated toward zero and held inside the range of Int; NaN gives 0.
template <std::integral Int>
constexpr Int saturatedTrunc(double value) {
    if (std::isnan(value)) return 0;
    // The bounds as doubles: the lowest is a power of two and exact; max()+1 is too, and every
    // double below it fits.
    constexpr double low = double(std::numeric_limits<Int>::lowest());
    constexpr double aboveHigh = double(std::numeric_limits<Int>::max()) + 1.0;
    const double t = std::trunc(value);
    if (t < low) return std::numeric_limits<Int>::lowest();
    if (t >= aboveHigh) return std::numeric_limits<Int>::max();
    return Int(t);
}

// Nearest whole number (halves away from zero) held inside the range of Int; NaN gives 0.
template <std::integral Int>
constexpr Int saturatedRound(double value) {
    return std::isnan(value) ? Int(0) : saturatedTrunc<Int>(std::round(value));
}

} // namespace corvessa
