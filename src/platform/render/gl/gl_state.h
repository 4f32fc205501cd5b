#pragma once
// What the renderers last set of the GL context's state: the program in use, the vertex array, the
// 2D texture of each unit, blending, the depth test and face culling, so that a call which would set
// what is set already is skipped. Each GL call costs a browser a trip through its bindings, and a
// frame of a level makes hundreds. Every renderer in this folder sets this state through here and
// deletes the objects it tracks through here (a deleted object's name may come back for a new one).
// Only render backend files include this header.
#include <GLES3/gl3.h>

#include <array>
#include <cstddef>

namespace sl::gl {

class StateCache {
public:
    enum class Cap { Blend, DepthTest, CullFace };

    void useProgram(GLuint program);
    void bindVertexArray(GLuint vao);
    // Binds `texture` to GL_TEXTURE_2D of `unit`, which is left the active unit when it had to be.
    void bindTexture(unsigned unit, GLuint texture);
    void set(Cap cap, bool on);
    void depthFunc(GLenum func);
    void depthMask(bool write);
    void blendFunc(GLenum source, GLenum destination);
    // What an opaque draw takes: the depth test (less or equal), depth written or not, no blending.
    void opaque(bool writeDepth);
    void deleteProgram(GLuint program);
    void deleteVertexArray(GLuint vao);
    void deleteTexture(GLuint texture);

    // Call after the GL context was lost and restored, or after anything outside the cache touched
    // GL state (the developer overlay, the model pictures): the next call of each kind is made.
    void forget();

private:
    static constexpr GLuint kUnknown = ~0u;
    static constexpr unsigned kUnits = 4;
    GLuint program_ = kUnknown, vao_ = kUnknown;
    unsigned activeUnit_ = kUnknown;
    std::array<GLuint, kUnits> textures_{kUnknown, kUnknown, kUnknown, kUnknown};
    std::array<int, 3> caps_{-1, -1, -1};  // -1 unknown, 0 off, 1 on
    GLenum depthFunc_ = kUnknown;
    int depthMask_ = -1;
    GLenum blendSource_ = kUnknown, blendDestination_ = kUnknown;
};

// The cache of the one GL context the game draws with.
StateCache& glState();

}  // namespace sl::gl
