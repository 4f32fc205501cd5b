#include "platform/render/ui_renderer.h"

#include <cstddef>

#include "platform/render/gl/gl_state.h"
#include "platform/render/gl/shader_variants.h"

namespace sl {
namespace {

// Maps pixels to clip space without flipping y, so y = 0 is the bottom edge. On a screen 800 wide,
// x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV; out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Premultiplied colour times coverage: solid parts sample a fully covered texel. A model picture
// is premultiplied already: colour times the picture.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in highp vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef PICTURE
    fragColor = vColor * texture(uTex, vUV);
#else
    fragColor = vColor * texture(uTex, vUV).r;
#endif
}
)";

constexpr uint32_t kPicture = 1u;
// Indexes the uniform locations in draw, so the order has to match the list of names passed in
// init.
enum UiUniform : int { kScreen, kTex };

}  // namespace

// Defined here because unique_ptr needs the complete ShaderVariants type to destroy it, and the
// header only declares it.
UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    gl::glState().deleteTexture(texture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    gl::glState().deleteVertexArray(vao_);
}

bool UiRenderer::init(const UiAtlas& atlas, std::string& error) {
    shaders_ =
        std::make_unique<gl::ShaderVariants>("UI", kVertex, kFragment, std::vector<const char*>{"PICTURE"},
                                             std::vector<const char*>{"uScreen", "uTex"});
    if (!shaders_->prepare(0, error)) return false;
    glGenTextures(1, &texture_);
    gl::glState().bindTexture(0, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    gl::glState().bindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(UiVertex);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    return true;
}

void UiRenderer::draw(const UiBatch& batch, int width, int height, unsigned pictures) {
    if (batch.indices.empty() || !shaders_) return;
    using Cap = gl::StateCache::Cap;
    auto& state = gl::glState();
    glViewport(0, 0, width, height);
    state.set(Cap::DepthTest, false);
    state.set(Cap::CullFace, false);
    state.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    state.bindVertexArray(vao_);
    if (batch.fingerprint != uploaded_ || batch.fingerprint == 0) {
        // Fresh storage for every upload: the last frame may still be drawing from the old one.
        size_t vbytes = batch.vertices.size() * sizeof(UiVertex),
               ibytes = batch.indices.size() * sizeof(uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), batch.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), batch.indices.data(),
                     GL_STREAM_DRAW);
        uploaded_ = batch.fingerprint;
    }
    int source = -1;
    for (const UiRun& run : batch.runs) {
        if (run.picture && !pictures) continue;
        if (source != (run.picture ? 1 : 0)) {
            source = run.picture ? 1 : 0;
            auto& p = shaders_->get(run.picture ? kPicture : 0u);
            if (!p.id) continue;
            state.useProgram(p.id);
            p.set(kScreen, Vec2(static_cast<float>(width), static_cast<float>(height)));
            p.setInt(kTex, 0);
            state.bindTexture(0, run.picture ? pictures : texture_);
        }
        state.set(Cap::Blend, run.blended);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint32_t)));
    }
    state.set(Cap::Blend, false);
}

}  // namespace sl
