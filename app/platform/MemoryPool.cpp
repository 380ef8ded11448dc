/*
 * Limits glibc's malloc to a single arena; elsewhere the function is empty.
 */
#include "MemoryPool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace selvio::app {

void shareOneMemoryPool()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace selvio::app
