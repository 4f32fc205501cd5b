#include "platform/render/gl/uniform_buffer.h"

namespace sl::gl {

UniformBuffer::~UniformBuffer() {
    if (id_) glDeleteBuffers(1, &id_);
}

void UniformBuffer::write(const void* data, size_t bytes, GLuint binding) {
    if (!id_) glGenBuffers(1, &id_);
    glBindBuffer(GL_UNIFORM_BUFFER, id_);
    // Fresh storage each time: a software driver would otherwise wait for the draws that still read
    // the last contents (the camera before, or the frame in flight) before writing over them.
    const auto size = static_cast<GLsizeiptr>(bytes);
    glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, size, data);
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, id_);
}

}  // namespace sl::gl
