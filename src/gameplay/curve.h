#pragma once
#include <cstddef>
#include <vector>

namespace sl {

// A curve through keys of (time, value), linear between keys and flat beyond the ends.
struct Curve {
    struct Key {
        float time, value;
    };
    std::vector<Key> keys;  // in increasing time

    float Evaluate(float t) const;
};

}  // namespace sl
