#pragma once
#include <cstdint>
#include <random>

namespace sl {

// The engine's random ranges, seeded once per run (`--seed`).
class Random {
public:
    explicit Random(uint32_t seed = 0) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // An int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    std::mt19937 gen_;
};

}  // namespace sl
