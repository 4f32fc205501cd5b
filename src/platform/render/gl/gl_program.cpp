/*
 * Turns a pair of GLSL sources into a linked program, stopping at the first stage that fails, with
 * the objects made so far deleted and 0 returned. The caller owns the program it gets, and a GL
 * context must be current.
 */
#include "platform/render/gl/gl_program.h"

#include <vector>

namespace sl::gl {
namespace {

GLuint compile(GLenum type, const char* source, std::string& log) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length counts the closing zero; with no log at all, one zeroed char still makes an
        // empty string.
        std::vector<char> text(static_cast<size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, text.data());
        log = text.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint buildProgram(const char* name, const char* vs, const char* fs, std::string& error) {
    std::string log;
    GLuint v = compile(GL_VERTEX_SHADER, vs, log);
    if (!v) {
        error = std::string(name) + " vertex shader: " + log;
        return 0;
    }
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, log);
    if (!f) {
        glDeleteShader(v);
        error = std::string(name) + " fragment shader: " + log;
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(p, sizeof(text), nullptr, text);
        error = std::string(name) + " link: " + text;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace sl::gl
