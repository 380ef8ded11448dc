#include "AllocatorThresholds.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace selvio::app {

bool fixAllocatorThresholds()
{
#if defined(__GLIBC__)
    // glibc's own starting values; setting them turns the raising off.
    constexpr int kThresholdBytes = 128 * 1024;
    return mallopt(M_MMAP_THRESHOLD, kThresholdBytes) == 1 && mallopt(M_TRIM_THRESHOLD, kThresholdBytes) == 1;
#else
    return false;
#endif
}

}  // namespace selvio::app
