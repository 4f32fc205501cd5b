/*
 * Builds programs on demand and caches them by their feature bits. On a miss get calls prepare,
 * which puts the defines into both sources through sourceWith, links them and looks up the
 * uniforms. The sources and the names in both tables are kept as plain pointers, so their text
 * must outlive the object, and a GL context must be current for building and for destruction.
 */
#include "platform/render/gl/shader_variants.h"

#include <cstring>

#include "platform/engine/log.h"
#include "platform/render/gl/gl_program.h"

namespace sl::gl {

ShaderVariants::ShaderVariants(const char* name, const char* vertexSource, const char* fragmentSource,
                               std::vector<const char*> features, std::vector<const char*> uniforms)
    : name_(name),
      vertex_(vertexSource),
      fragment_(fragmentSource),
      features_(std::move(features)),
      uniforms_(std::move(uniforms)) {}

ShaderVariants::~ShaderVariants() {
    for (auto& [features, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
}

std::string ShaderVariants::sourceWith(const char* source, uint32_t features) const {
    // The defines go right after the #version line, which must stay the first.
    const char* body = std::strchr(source, '\n');
    std::string out(source, body ? static_cast<size_t>(body - source + 1) : std::strlen(source));
    // Features 5 (bits 0 and 2) defines the first and third names.
    for (size_t i = 0; i < features_.size(); ++i)
        if (features & (1u << i)) out += std::string("#define ") + features_[i] + " 1\n";
    if (body) out += body + 1;
    return out;
}

bool ShaderVariants::prepare(uint32_t features, std::string& error) {
    auto found = programs_.find(features);
    if (found != programs_.end()) {
        if (!found->second.id) error = error_;
        return found->second.id != 0;
    }
    // The entry goes in before the build, so a failure stays as id 0 and is not compiled again.
    Program& p = programs_[features];
    std::string label = name_;
    for (size_t i = 0; i < features_.size(); ++i)
        if (features & (1u << i)) label += std::string(" ") + features_[i];
    p.id = buildProgram(label.c_str(), sourceWith(vertex_, features).c_str(),
                        sourceWith(fragment_, features).c_str(), error);
    if (!p.id) {
        error_ = error;
        return false;
    }
    p.uniforms.reserve(uniforms_.size());
    for (const char* u : uniforms_) p.uniforms.push_back(glGetUniformLocation(p.id, u));
    return true;
}

ShaderVariants::Program& ShaderVariants::get(uint32_t features) {
    auto found = programs_.find(features);
    if (found != programs_.end()) return found->second;
    std::string error;
    if (!prepare(features, error)) log::error(error);
    // References into an unordered_map survive later inserts, so the Program stays valid while
    // other combinations are built.
    return programs_[features];
}

}  // namespace sl::gl
