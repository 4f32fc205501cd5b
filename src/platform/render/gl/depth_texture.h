#pragma once
// A shadow map's depth texture. Only render backend files include this header.
#include <GLES3/gl3.h>

namespace sl::gl {

// A new `width` x `height` depth texture, bound to GL_TEXTURE_2D of `unit` (gl_state.h), sampled by a
// sampler2DShadow as a linear-filtered compare (a 2x2 soft edge for one lookup), clamped at its
// edges. Sixteen bits hold a 264 m deep light box to half a centimetre, far finer than the bias, at
// half the memory and fill of 24.
GLuint newShadowDepthTexture(int width, int height, unsigned unit);

}  // namespace sl::gl
