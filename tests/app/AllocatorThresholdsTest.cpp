#include "shell/AllocatorThresholds.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A sanitizer's allocator takes the place of glibc's (gcc names it with a macro, clang with a
// feature).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedAllocator = true;
#elif defined(__has_feature)
constexpr bool kSanitizedAllocator = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitizedAllocator = false;
#endif
#if defined(__GLIBC__)
constexpr bool kGlibcMalloc = !kSanitizedAllocator;
#else
constexpr bool kGlibcMalloc = false;
#endif

// Freeing a large mapped block would raise glibc's threshold past it; fixed, the next
// megabyte block is still mapped on its own, and given back when freed.
TEST(AllocatorThresholds, ABlockPastTheThresholdStaysMappedAfterALargerOneIsFreed)
{
    if constexpr (!kGlibcMalloc) {
        GTEST_SKIP() << "not glibc's allocator";
    } else {
        ASSERT_TRUE(selvio::app::fixAllocatorThresholds());
        void* volatile large = std::malloc(16 << 20);
        std::free(large);
        const std::size_t mappedBefore = mallinfo2().hblkhd;
        void* volatile block = std::malloc(1 << 20);
        const std::size_t mapped = mallinfo2().hblkhd;
        std::free(block);
        EXPECT_GE(mapped - mappedBefore, std::size_t{1} << 20);
        EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    }
}

}  // namespace
