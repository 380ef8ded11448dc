#pragma once
// The allocator's thresholds, held fixed for the window's whole life.
//
// glibc's malloc raises its mapping threshold each time a large mapped block is freed (up to
// 32 MiB, and the trim threshold to twice that). From then on large buffers come from the
// allocator's pools, and a pool gives its free top back to the system only past the raised
// trim threshold: after a search run, each scan thread's pool kept the few megabytes its
// stretch buffers had used, 5 to 8 MiB a thread, for as long as the window stayed open.
// With the thresholds fixed, a block of 128 KiB or more is mapped on its own and given back
// when freed, and a pool returns its free top once it passes 128 KiB. malloc_trim would not
// do it: it trims only the main pool's top.
//
// Called once at start-up, before any thread is started. Elsewhere than glibc it does nothing.

namespace selvio::app {

// True when the thresholds were fixed (false elsewhere than glibc).
bool fixAllocatorThresholds();

}  // namespace selvio::app
