/*
 * Times both workloads on a steady clock, which system time changes cannot disturb, and divides
 * the best large time by the best small one.
 */
#include "GrowthRatio.h"

#include <algorithm>
#include <chrono>

namespace selvio::test {

namespace {

constexpr int kRuns = 3;

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double growthRatio(const std::function<void()>& small, const std::function<void()>& large, std::size_t factor)
{
    double smallSeconds = 1e300;
    for (int run = 0; run < kRuns; ++run)
        smallSeconds = std::min(smallSeconds, seconds(small));
    // A floor of one microsecond keeps the divisor above zero when the small work is too quick to
    // measure.
    smallSeconds = std::max(smallSeconds, 1e-6);
    // Starts far above the bound so that the large work runs at least once.
    double ratio = 1e300;
    for (int run = 0; run < kRuns && ratio > linearBound(factor); ++run)
        ratio = std::min(ratio, seconds(large) / smallSeconds);
    return ratio;
}

}  // namespace selvio::test
