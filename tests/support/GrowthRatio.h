#pragma once
// Tells linear work from quadratic without a wall-clock figure: the same work is timed on a
// small input and on one `factor` times larger, and the ratio of the two times is compared
// with a few times `factor`. Linear work gives about `factor`, quadratic about its square,
// whatever the machine's speed or the sanitizers' cost. Each time is the best of a few runs,
// so that a run slowed by another process does not count.

#include <cstddef>
#include <functional>

namespace selvio::test {

// The most a linear ratio may reach for inputs `factor` times apart: cache effects and noise
// stay well under it, a quadratic ratio of factor² (for a factor of 16 or more) well over it.
constexpr double linearBound(std::size_t factor)
{
    return 4.0 * static_cast<double>(factor);
}

// How many times longer `large` took than `small`, their inputs `factor` times apart. The
// large work is run again only while its ratio is over linearBound(factor).
double growthRatio(const std::function<void()>& small, const std::function<void()>& large, std::size_t factor);

}  // namespace selvio::test
