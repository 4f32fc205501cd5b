#include "platform/render/gl/gl_state.h"

namespace sl::gl {

void StateCache::useProgram(GLuint program) {
    if (program_ == program) return;
    program_ = program;
    glUseProgram(program);
}

void StateCache::bindVertexArray(GLuint vao) {
    if (vao_ == vao) return;
    vao_ = vao;
    glBindVertexArray(vao);
}

void StateCache::bindTexture(unsigned unit, GLuint texture) {
    if (unit < kUnits && textures_[unit] == texture) return;
    if (activeUnit_ != unit) {
        activeUnit_ = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    if (unit < kUnits) textures_[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void StateCache::set(Cap cap, bool on) {
    int& known = caps_[static_cast<std::size_t>(cap)];
    if (known == (on ? 1 : 0)) return;
    known = on ? 1 : 0;
    static constexpr GLenum kCaps[] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE};
    const GLenum name = kCaps[static_cast<std::size_t>(cap)];
    if (on)
        glEnable(name);
    else
        glDisable(name);
}

void StateCache::depthFunc(GLenum func) {
    if (depthFunc_ == func) return;
    depthFunc_ = func;
    glDepthFunc(func);
}

void StateCache::depthMask(bool write) {
    if (depthMask_ == (write ? 1 : 0)) return;
    depthMask_ = write ? 1 : 0;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void StateCache::blendFunc(GLenum source, GLenum destination) {
    if (blendSource_ == source && blendDestination_ == destination) return;
    blendSource_ = source;
    blendDestination_ = destination;
    glBlendFunc(source, destination);
}

void StateCache::opaque(bool writeDepth) {
    set(Cap::DepthTest, true);
    depthFunc(GL_LEQUAL);
    depthMask(writeDepth);
    set(Cap::Blend, false);
}

void StateCache::deleteProgram(GLuint program) {
    if (!program) return;
    glDeleteProgram(program);
    if (program_ == program) program_ = kUnknown;
}

void StateCache::deleteVertexArray(GLuint vao) {
    if (!vao) return;
    glDeleteVertexArrays(1, &vao);
    // Deleting the bound array binds none.
    if (vao_ == vao) vao_ = 0;
}

void StateCache::deleteTexture(GLuint texture) {
    if (!texture) return;
    glDeleteTextures(1, &texture);
    // Deleting a bound texture binds none to the units that had it.
    for (GLuint& t : textures_)
        if (t == texture) t = 0;
}

void StateCache::forget() {
    *this = StateCache{};
}

StateCache& glState() {
    static StateCache cache;
    return cache;
}

}  // namespace sl::gl
