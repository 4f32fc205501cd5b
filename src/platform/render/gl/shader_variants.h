#pragma once
// A family of GLSL ES 3.00 programs built from one pair of sources: each feature is a `#define`
// switched on or off, and each combination (a bit per feature, in the order of the feature table) is
// compiled and linked the first time it is asked for, so a scene pays only for the ones it draws.
// Shaders branch on features at compile time, never on uniforms at run time: a software rasteriser
// runs both sides of a branch for every pixel, and a phone's GPU keeps its registers for the
// longest side. Uniform locations are looked up once per program, by their index in the uniform
// table. Only render backend files include this header.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/gl/uniform_values.h"

namespace sl::gl {

class ShaderVariants {
public:
    struct Program {
        GLuint id = 0;
        std::vector<GLint> uniforms;  // by index in the uniform table; -1 where a variant lacks one
        UniformValues values;         // what its uniforms last took through set()

        // Sets uniform `index` (by its place in the uniform table) of this program, which must be
        // the one in use, unless it holds that value already.
        void set(int index, float v) { set(index, &v, 1); }
        void set(int index, Vec2 v) { set(index, &v.x, 2); }
        void set(int index, Vec3 v) { set(index, &v.x, 3); }
        void set(int index, Vec4 v) { set(index, &v.x, 4); }
        void set(int index, const Mat4& m) { set(index, &m[0][0], 16); }
        // An int uniform (a sampler's unit, a count).
        void setInt(int index, int v);

    private:
        void set(int index, const float* v, size_t count);
    };

    ShaderVariants(const char* name, const char* vertexSource, const char* fragmentSource,
                   std::vector<const char*> features, std::vector<const char*> uniforms);
    ~ShaderVariants();
    ShaderVariants(const ShaderVariants&) = delete;
    ShaderVariants& operator=(const ShaderVariants&) = delete;

    // The program of a feature combination; its id is 0 when it does not build (the reason is logged
    // once and kept in error()).
    Program& get(uint32_t features);
    // Builds a combination now; false with the compiler's message (start-up checks the common ones).
    bool prepare(uint32_t features, std::string& error);
    const std::string& error() const { return error_; }

private:
    std::string sourceWith(const char* source, uint32_t features) const;

    std::string name_;
    const char* vertex_;
    const char* fragment_;
    std::vector<const char*> features_, uniforms_;
    std::unordered_map<uint32_t, Program> programs_;
    std::string error_;
};

}  // namespace sl::gl
