#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace sl::bullet_memory {
namespace {

// Sits right before every block Bullet gets: which list the block goes back to, and while it waits
// there the next waiting block (or, for a block of the heap's own, where the heap's memory starts).
struct alignas(16) Header {
    union {
        Header* next;
        void* heapStart;
    };
    uint32_t sizeClass;
    uint32_t check;
};
static_assert(sizeof(Header) == 16);

constexpr uint32_t kCheck = 0x5b17e3a1u;
constexpr uint32_t kFromHeap = ~0u;
constexpr size_t kAlign = 16;
constexpr size_t kSizes[] = {16, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
constexpr size_t kClasses = sizeof(kSizes) / sizeof(kSizes[0]);
constexpr size_t kSlabBytes = 16 * 1024;

struct Pool {
    std::mutex mutex;
    Header* free[kClasses] = {};
    Stats stats;
};

// Never destroyed: Bullet objects of static lifetime may still give blocks back at exit.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

uint32_t classFor(size_t size) {
    for (uint32_t c = 0; c < kClasses; ++c)
        if (size <= kSizes[c]) return c;
    return kFromHeap;
}

void* payloadOf(Header* h) {
    return h + 1;
}

// One slab of blocks for class `c`, threaded onto its list. The heap's memory only needs to hold
// the alignment of operator new; the blocks are aligned by hand.
void refill(Pool& p, uint32_t c) {
    const size_t blockBytes = sizeof(Header) + kSizes[c];
    const size_t count = std::max<size_t>(8, kSlabBytes / blockBytes);
    auto* raw = static_cast<unsigned char*>(::operator new(count* blockBytes + kAlign - 1));
    ++p.stats.heapRequests;
    auto* first = reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(raw) + kAlign - 1) &
                                                   ~static_cast<uintptr_t>(kAlign - 1));
    for (size_t i = count; i-- > 0;) {
        auto* h = reinterpret_cast<Header*>(first + i * blockBytes);
        h->sizeClass = c;
        h->check = kCheck;
        h->next = p.free[c];
        p.free[c] = h;
        ASAN_POISON_MEMORY_REGION(payloadOf(h), kSizes[c]);
    }
    p.stats.blocksFree += count;
}

void* fromHeap(Pool& p, size_t size, size_t alignment) {
    auto* raw = static_cast<unsigned char*>(::operator new(size + sizeof(Header) + alignment - 1));
    auto* payload =
        reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(raw + sizeof(Header)) + alignment - 1) &
                                         ~static_cast<uintptr_t>(alignment - 1));
    auto* h = reinterpret_cast<Header*>(payload) - 1;
    h->heapStart = raw;
    h->sizeClass = kFromHeap;
    h->check = kCheck;
    ++p.stats.heapRequests;
    return payload;
}

void* allocate(size_t size, int alignment) {
    Pool& p = pool();
    const size_t align = alignment > 0 ? static_cast<size_t>(alignment) : kAlign;
    std::lock_guard<std::mutex> lock(p.mutex);
    const uint32_t c = classFor(size);
    if (c == kFromHeap || align > kAlign) return fromHeap(p, size, std::max(align, kAlign));
    if (!p.free[c]) refill(p, c);
    Header* h = p.free[c];
    p.free[c] = h->next;
    --p.stats.blocksFree;
    ++p.stats.blocksInUse;
    ASAN_UNPOISON_MEMORY_REGION(payloadOf(h), kSizes[c]);
    return payloadOf(h);
}

void release(void* block) {
    if (!block) return;
    Pool& p = pool();
    Header* h = static_cast<Header*>(block) - 1;
    std::lock_guard<std::mutex> lock(p.mutex);
    if (h->check != kCheck) std::terminate();  // not one of ours: memory is already corrupt
    if (h->sizeClass == kFromHeap) {
        h->check = 0;
        ::operator delete(h->heapStart);
        return;
    }
    const uint32_t c = h->sizeClass;
    ASAN_POISON_MEMORY_REGION(block, kSizes[c]);
    h->next = p.free[c];
    p.free[c] = h;
    --p.stats.blocksInUse;
    ++p.stats.blocksFree;
}

bool installOnce() {
    btAlignedAllocSetCustomAligned(allocate, release);
    return true;
}

// At start-up, before main and so before any Bullet object.
const bool gInstalled = installOnce();

}  // namespace

void install() {
    static const bool installed = gInstalled || installOnce();
    (void)installed;
}

Stats stats() {
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.stats;
}

}  // namespace sl::bullet_memory
