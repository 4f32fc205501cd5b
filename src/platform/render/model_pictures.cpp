#include "platform/render/model_pictures.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_state.h"
#include "platform/render/render_components.h"

namespace sl {

// Borrows the renderer without keeping it alive. The list is gathered afresh for each picture in
// update(), so these pointers are used only within that call.
struct ModelPictureRenderer::Part {
    const MeshRenderer* renderer;
    Mat4 model;  // in the model root's space
};

namespace {
using Part = ModelPictureRenderer::Part;

// Lit per vertex like the scene (the models are flat-shaded low-poly); a picture is drawn rarely, so
// the shader stays as plain as the look allows.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMVP;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec2 uUnlit;  // unlit, emission
out vec3 vColor;
void main() {
    vec3 n = normalize(uNormalMat * aNormal);
    if (n.z < 0.0) n = -n;
    float key = max(dot(n, normalize(vec3(-0.45, 0.75, 0.55))), 0.0);
    float fill = max(dot(n, normalize(vec3(0.7, 0.1, 0.6))), 0.0);
    float light = uUnlit.x > 0.5 ? 1.0 : 0.42 + 0.68 * key + 0.2 * fill + uUnlit.y * 0.5;
    vColor = uColor.rgb * light;
    gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// The vertex shader has already applied the light. Alpha is 1 on the model over a target cleared
// to 0, so the background stays transparent and smoothed edges come out with colour already
// multiplied by alpha.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Every mesh renderer under `root` that would show if the root were switched on.
void collectParts(const GameObject& o, const Mat4& rootInverse, bool isRoot, std::vector<Part>& out) {
    // The root's own switch is ignored, so a model kept hidden in the scene can still be pictured.
    // A child that is switched off hides everything below it as well.
    if (!o.alive() || (!isRoot && !o.activeSelf())) return;
    // A disabled or empty renderer drops only itself; its children are still visited. Placing
    // parts relative to the root keeps the root's own position, turn and scale out of the picture.
    if (const MeshRenderer* r = o.get<MeshRenderer>();
        r && r->enabled() && r->mesh && !r->mesh->indices.empty())
        out.push_back({r, rootInverse * o.transform().localToWorld()});
    for (const GameObject* child : o.children()) collectParts(*child, rootInverse, false, out);
}

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void add(const T& v) {
        // Hashes the raw bytes, so use it only for types without padding, whose bytes would be
        // arbitrary. Values are compared by bits: 0 and -0 count as different.
        auto* b = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
};

// Must cover whatever draw() reads, or a change would leave an old picture on screen. A new
// material property used there has to be added here too. Meshes count by address, not content, so
// a mesh changed in place isn't noticed.
uint64_t fingerprint(const ModelPicture& picture, const std::vector<Part>& parts) {
    Fnv f;
    f.add(picture.yaw);
    f.add(picture.pitch);
    for (const Part& p : parts) {
        f.add(p.renderer->mesh.get());
        f.add(p.model);
        for (const Material& m : p.renderer->materials) {
            f.add(m.color);
            f.add(m.unlit);
            f.add(m.emission);
        }
    }
    return f.h;
}

// Submeshes beyond the list reuse the last material, so one material can cover a whole model. The
// default is static because a reference to it is returned.
const Material& materialOf(const MeshRenderer& r, size_t i) {
    static const Material kDefault{};
    if (i < r.materials.size()) return r.materials[i];
    return r.materials.empty() ? kDefault : r.materials.back();
}

}  // namespace

ModelPictureRenderer::ModelPictureRenderer() = default;

ModelPictureRenderer::~ModelPictureRenderer() {
    gl::glState().deleteProgram(program_);
    gl::glState().deleteTexture(sheet_);
    if (sheetFbo_) glDeleteFramebuffers(1, &sheetFbo_);
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
}

bool ModelPictureRenderer::init(std::string& error) {
    program_ = gl::buildProgram("model picture", kVertex, kFragment, error);
    // program_ stays zero on failure, and update() then does nothing.
    if (!program_) return false;
    mvpLoc_ = glGetUniformLocation(program_, "uMVP");
    normalLoc_ = glGetUniformLocation(program_, "uNormalMat");
    colorLoc_ = glGetUniformLocation(program_, "uColor");
    unlitLoc_ = glGetUniformLocation(program_, "uUnlit");
    return true;
}

// The sheet and its offscreen targets are made when the first picture is drawn: a scene without
// model pictures (a level) keeps their ten megabytes.
bool ModelPictureRenderer::createTargets() {
    glGenTextures(1, &sheet_);
    glBindTexture(GL_TEXTURE_2D, sheet_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSheet, kSheet, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &sheetFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sheetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sheet_, 0);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glGenerateMipmap(GL_TEXTURE_2D);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    GLsizei samples = std::min<GLint>(4, maxSamples);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kCellW, kCellH);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, kCellW, kCellH);
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A multisampled image resolves only into the same rectangle, so it goes through a cell-sized
    // target before moving into its cell.
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kCellW, kCellH);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
        log::error("model pictures: the offscreen target is not complete; the images show their sprites");
    return complete;
}

bool ModelPictureRenderer::holdsCell(const ModelPicture& picture) const {
    return std::any_of(cells_.begin(), cells_.end(),
                       [&](const Cell& c) { return c.owner.get() == &picture; });
}

int ModelPictureRenderer::cellFor(ModelPicture& picture) {
    // Remembers the first cell whose owner is gone, but keeps searching, since this picture may
    // own a later one. Taking the free cell at once could give it two.
    int free = -1;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].owner.get() == &picture) return static_cast<int>(i);
        if (!cells_[i].owner && free < 0) free = static_cast<int>(i);
    }
    constexpr int kCells = (kSheet / kCellW) * (kSheet / kCellH);
    // The list grows only when no cell can be reused, up to what the sheet holds. After that the
    // result is -1.
    if (free < 0 && static_cast<int>(cells_.size()) < kCells) {
        free = static_cast<int>(cells_.size());
        cells_.push_back({});
    }
    // The Ref lets a later search see that the picture no longer exists, which is how cells come
    // free. A picture that is merely disabled keeps its cell.
    if (free >= 0) cells_[static_cast<size_t>(free)].owner = Ref<ModelPicture>(picture);
    return free;
}

bool ModelPictureRenderer::update(const std::vector<UiNode>& nodes) {
    if (!program_) return false;
    bool drew = false;
    for (const UiNode& node : nodes) {
        ModelPicture* picture = node.object->get<ModelPicture>();
        if (!picture || !picture->enabled() || !picture->model) continue;
        const GameObject& root = *picture->model;
        std::vector<Part>& parts = parts_;
        parts.clear();
        collectParts(root, glm::inverse(root.transform().localToWorld()), true, parts);
        uint64_t print = fingerprint(*picture, parts);
        // A picture this renderer has no cell for was drawn by one before it (a lost GL context).
        if (picture->ready && picture->drawnFrom == print && holdsCell(*picture)) continue;
        if (!sheet_ && !createTargets()) {
            program_ = 0;
            gl::glState().forget();
            return false;
        }
        int cell = cellFor(*picture);
        if (cell < 0) continue;
        draw(*picture, cell, parts);
        picture->drawnFrom = print;
        drew = true;
    }
    if (drew) {
        glBindTexture(GL_TEXTURE_2D, sheet_);
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The pictures are drawn with GL calls of their own, past the state cache.
        gl::glState().forget();
    }
    return drew;
}

void ModelPictureRenderer::draw(ModelPicture& picture, int cell, const std::vector<Part>& parts) {
    // Turn the model to face the viewer, then frame its bounds with an orthographic lens.
    Mat4 pose = glm::rotate(Mat4(1.f), glm::radians(picture.pitch), Vec3(1, 0, 0)) *
                glm::rotate(Mat4(1.f), glm::radians(picture.yaw), Vec3(0, 1, 0));
    // Starts inside out, so the first corner sets both ends.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Part& p : parts) {
        const Mesh& m = *p.renderer->mesh;
        for (int c = 0; c < 8; ++c) {
            // The three bits of c choose max or min per axis: c = 5 is max X, min Y, max Z. All
            // eight corners are needed because a rotated box can have its extremes at any of them.
            // This relies on computeBounds() having been run on the mesh.
            Vec3 corner{c & 1 ? m.boundsMax.x : m.boundsMin.x, c & 2 ? m.boundsMax.y : m.boundsMin.y,
                        c & 4 ? m.boundsMax.z : m.boundsMin.z};
            Vec3 v = Vec3(pose * p.model * Vec4(corner, 1.f));
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    }
    const float aspect = static_cast<float>(kCellW) / static_cast<float>(kCellH);
    Mat4 projection(1.f);
    // Without parts the loops below draw nothing, and the picture becomes an empty, transparent
    // cell.
    if (!parts.empty()) {
        Vec3 mid = (lo + hi) * 0.5f, ext = (hi - lo) * 0.5f;
        // Fits the tighter direction and adds a 12 percent margin. At an aspect of 2, half extents
        // of 3 by 1 give halfH = 1.5 * 1.12 = 1.68 and halfW = 3.36. The small constant keeps a
        // model without extent from giving a zero-size view.
        float halfH = std::max(ext.y, ext.x / aspect) * 1.12f + 1e-3f, halfW = halfH * aspect;
        projection =
            glm::ortho(mid.x - halfW, mid.x + halfW, mid.y - halfH, mid.y + halfH, -hi.z - 1.f, -lo.z + 1.f);
    }

    // One target serves all pictures, so colour and depth are cleared each time. The viewport,
    // program, culling and blending set here are not restored afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glViewport(0, 0, kCellW, kCellH);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides are drawn. The vertex shader turns normals that point away from the viewer, so
    // back faces are lit as well.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_);

    GLuint vao = 0, buffers[2] = {0, 0};
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    // The vertex array has to be bound first, because it records the index buffer and the
    // attribute layout. Those refer to the buffers by name, so each part can upload new data
    // without setting them up again.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glEnableVertexAttribArray(0);
    // Position and normal alternate, six floats per vertex, with the normal starting 12 bytes in.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    std::vector<float> vertices;
    for (const Part& p : parts) {
        const Mesh& m = *p.renderer->mesh;
        vertices.clear();
        for (size_t i = 0; i < m.positions.size(); ++i) {
            Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
            vertices.insert(vertices.end(),
                            {m.positions[i].x, m.positions[i].y, m.positions[i].z, n.x, n.y, n.z});
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STREAM_DRAW);
        Mat4 modelView = pose * p.model;
        Mat4 mvp = projection * modelView;
        // The inverse transpose keeps the light correct on parts with uneven scale.
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(modelView)));
        glUniformMatrix4fv(mvpLoc_, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix3fv(normalLoc_, 1, GL_FALSE, glm::value_ptr(normal));
        for (size_t s = 0; s < m.submeshCount(); ++s) {
            // An empty submesh list means one range over all indices, matching submeshCount()
            // returning 1.
            uint32_t first = m.submeshes.empty() ? 0 : m.submeshes[s].firstIndex;
            uint32_t count =
                m.submeshes.empty() ? static_cast<uint32_t>(m.indices.size()) : m.submeshes[s].indexCount;
            if (count == 0) continue;
            const Material& mat = materialOf(*p.renderer, s);
            glUniform4f(colorLoc_, mat.color.r, mat.color.g, mat.color.b, 1.f);
            glUniform2f(unlitLoc_, mat.unlit ? 1.f : 0.f, mat.emission);
            // The offset is in bytes: first index 36 starts at byte 144.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
        }
    }
    glBindVertexArray(0);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
    glDisable(GL_DEPTH_TEST);

    // Resolve the samples, then place the picture in its cell of the sheet.
    const int columns = kSheet / kCellW;
    // Cells fill the sheet row by row: with four columns, cell 6 would be column 2 of row 1.
    const int cx = (cell % columns) * kCellW, cy = (cell / columns) * kCellH;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, kCellW, kCellH, 0, 0, kCellW, kCellH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sheetFbo_);
    // Source and target have the same size, so pixels are copied one to one and need no filtering.
    glBlitFramebuffer(0, 0, kCellW, kCellH, cx, cy, cx + kCellW, cy + kCellH, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // uv0 is the corner with the smaller coordinates. Dividing by the sheet size turns pixels into
    // the 0..1 range.
    picture.uv0 = {static_cast<float>(cx) / kSheet, static_cast<float>(cy) / kSheet};
    picture.uv1 = {static_cast<float>(cx + kCellW) / kSheet, static_cast<float>(cy + kCellH) / kSheet};
    picture.aspect = aspect;
    // Set last, once the sheet holds the image; update() checks it before skipping a redraw.
    picture.ready = true;
}

}  // namespace sl
