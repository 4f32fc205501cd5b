#pragma once
// A uniform buffer holding one std140 block, written whole each time. Only render backend files
// include this header.
#include <GLES3/gl3.h>

#include <cstddef>

namespace sl::gl {

class UniformBuffer {
public:
    UniformBuffer() = default;
    ~UniformBuffer();
    UniformBuffer(const UniformBuffer&) = delete;
    UniformBuffer& operator=(const UniformBuffer&) = delete;

    // Replaces the contents with the `bytes` at `data` and binds the buffer to the block binding
    // point `binding`. Needs a current GL context.
    void write(const void* data, size_t bytes, GLuint binding);

private:
    GLuint id_ = 0;
};

}  // namespace sl::gl
