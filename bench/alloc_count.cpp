/*
 * Replaces the global operator new and delete with versions over malloc and free that add to one
 * process-wide counter, which allocationCount() reads back.
 */
#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> gAllocations{0};

void* countedMalloc(size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which allocate() would take for exhausted memory and throw, so an
    // empty request asks for one byte.
    return std::malloc(n ? n : 1);
}

void* allocate(size_t n) {
    if (void* p = countedMalloc(n)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace sl::bench {

size_t allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace sl::bench

void* operator new(size_t n) {
    return allocate(n);
}
void* operator new[](size_t n) {
    return allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
