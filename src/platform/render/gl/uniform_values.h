#pragma once
// The values a program's uniforms last took, by their index in its uniform table: a program keeps
// them for its life, so setting one to what it holds can be skipped.
#include <cstddef>
#include <vector>

namespace sl::gl {

class UniformValues {
public:
    // True, and remembered, when the `count` floats at `values` differ from what uniform `index`
    // last took (or it took none yet); false when they are the same.
    bool changed(size_t index, const float* values, size_t count);
    // Call when the program was built again (a lost and restored GL context): nothing is known.
    void forget() { last_.clear(); }

private:
    std::vector<std::vector<float>> last_;  // empty: not set yet
};

}  // namespace sl::gl
