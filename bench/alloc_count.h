#pragma once
// Every operator new in the benchmark binary, and every allocation Bullet makes, is counted, so a
// benchmark can report the allocations an iteration makes (a steady-state frame should make none).
#include <cstddef>

namespace sl::bench {

size_t allocationCount();

}  // namespace sl::bench
