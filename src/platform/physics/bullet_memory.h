#pragma once
// Bullet's memory. Whenever two bodies start or stop touching, Bullet makes and drops small pieces of
// bookkeeping (contact algorithms, their child lists and node stacks, pair tables). These come from
// free lists kept by size: a block Bullet lets go of waits for the next request of its size, so a drive
// reuses the memory of earlier contacts instead of asking the heap in the middle of a frame. Blocks are
// never handed back to the heap; requests larger than the biggest size go to it directly.
//
// The lists take over Bullet's allocator when the program starts, before any Bullet object exists,
// and keep it to the end: a block must go back to the allocator that made it.
#include <cstddef>

namespace sl::bullet_memory {

// Takes over Bullet's allocator if that has not happened yet (the program's start does it); the
// physics world calls it so that this file is always part of the program.
void install();

struct Stats {
    size_t heapRequests = 0;  // blocks and slabs asked of the heap so far
    size_t blocksInUse = 0;   // pooled blocks Bullet holds now
    size_t blocksFree = 0;    // pooled blocks waiting in the lists
};
Stats stats();

}  // namespace sl::bullet_memory
