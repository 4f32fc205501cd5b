#pragma once
// A linked GLSL ES 3.00 program. Only render backend files include this header.
#include <GLES3/gl3.h>

#include <string>

namespace sl::gl {

// Compiles and links; on failure returns 0 and names the program and the compiler's message.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    std::string& error);

}  // namespace sl::gl
