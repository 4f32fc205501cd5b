/*
 * Maps raw 32-bit generator draws onto int and float ranges, using one draw per call except for an
 * empty int range, which uses none.
 */
#include "platform/engine/random.h"

namespace sl {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping keeps runs identical across standard libraries.
    uint32_t span = static_cast<uint32_t>(maxExclusive - minInclusive);
    // With a span of 6, a draw of 0x80000000 gives offset 3.
    return minInclusive + static_cast<int>(static_cast<uint64_t>(gen_()) * span >> 32);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // The top 24 bits fit a float exactly, so unit stays below 1.
    float unit = static_cast<float>(gen_() >> 8) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace sl
