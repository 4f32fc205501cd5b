#include "platform/render/gl/uniform_values.h"

#include <cstring>

namespace sl::gl {

bool UniformValues::changed(size_t index, const float* values, size_t count) {
    if (index >= last_.size()) last_.resize(index + 1);
    std::vector<float>& last = last_[index];
    // Bit for bit, so that -0 is not taken for 0.
    if (last.size() == count && std::memcmp(last.data(), values, count * sizeof(float)) == 0) return false;
    last.assign(values, values + count);
    return true;
}

}  // namespace sl::gl
