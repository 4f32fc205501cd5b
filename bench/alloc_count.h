#pragma once
// Every operator new in the benchmark binary is counted, so a benchmark can report the allocations an
// iteration makes (a steady-state frame should make none). Bullet's memory is the game's own block
// lists (platform/physics/bullet_memory.h), which take their slabs and large blocks with operator
// new: a Bullet request the lists cannot serve from memory already held is counted.
#include <cstddef>

namespace sl::bench {

size_t allocationCount();

}  // namespace sl::bench
