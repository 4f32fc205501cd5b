#include "platform/render/gl/uniform_buffer.h"

namespace sl::gl {

UniformBuffer::~UniformBuffer() {
    if (id_) glDeleteBuffers(1, &id_);
}

void UniformBuffer::write(const void* data, size_t bytes, GLuint binding) {
    if (!id_) glGenBuffers(1, &id_);
    // Binds the block's point and the buffer target at once.
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, id_);
    // Fresh storage each time: a software driver would otherwise wait for the draws that still read
    // the last contents (the camera before, or the frame in flight) before writing over them.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace sl::gl
