#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/sky_looks.h"

namespace sl {
namespace {

// Lighting is worked out per vertex: the meshes are low-poly and flat-shaded (every face has its
// own vertices), so this looks the same as per pixel for a fraction of a software rasteriser's time.
// Only the texture and the shadow lookup are per pixel.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel, uViewProj, uShadowVP;
uniform mat3 uNormalMat;
uniform vec4 uTexXform;
uniform vec3 uSunDir, uSunColor, uSkyAmb, uGroundAmb, uCamPos;
uniform float uUnlit, uEmission;
out vec2 vUV; out vec4 vShadow; out vec3 vAmbient; out vec3 vDirect; out vec3 vSpecular; out vec3 vWorld;
out float vNdl;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    vec3 v = normalize(uCamPos - w.xyz);
    // Faces seen from behind (thin props, open road sides) light as their front.
    if (dot(n, v) < 0.0) n = -n;
    float ndl = max(dot(n, -uSunDir), 0.0);
    vNdl = ndl;
    vAmbient = uUnlit > 0.5 ? vec3(1.0) : mix(uGroundAmb, uSkyAmb, n.y * 0.5 + 0.5) + vec3(uEmission);
    vDirect = uUnlit > 0.5 ? vec3(0.0) : uSunColor * ndl;
    vSpecular = uUnlit > 0.5 ? vec3(0.0) : uSunColor * pow(max(dot(reflect(uSunDir, n), v), 0.0), 24.0) * 0.25 * ndl;
    vWorld = w.xyz;
    vUV = aUV * uTexXform.xy + uTexXform.zw;
    vShadow = uShadowVP * w;
    gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DShadow;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uHasTex, uShadowOn, uShadowTexel;
uniform vec3 uFogColor, uCamPos;
uniform vec2 uFog;
uniform sampler2DShadow uShadowMap;
in vec2 vUV; in vec4 vShadow; in vec3 vAmbient; in vec3 vDirect; in vec3 vSpecular; in vec3 vWorld; in float vNdl;
out vec4 fragColor;
void main() {
    vec3 base = uColor.rgb;
    if (uHasTex > 0.5) base *= texture(uTex, vUV).rgb;
    float sh = 1.0;
    if (uShadowOn > 0.5 && vNdl > 0.0) {
        vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
            float bias = uShadowTexel * (1.5 + 2.0 * (1.0 - vNdl));
            // One linear-filtered compare gives a 2x2 soft edge for the price of one lookup.
            sh = mix(0.35, 1.0, texture(uShadowMap, vec3(p.xy, p.z - bias)));
        }
    }
    vec3 lit = base * (vAmbient + vDirect * sh) + vSpecular * sh;
    // Fog per pixel: a ground face may span hundreds of metres.
    float fog = clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), uColor.a);
}
)";

const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uMVP;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform mat4 uInvViewProj;
uniform vec3 uZenith, uHorizon, uGround, uSunColor, uToSun;
uniform vec3 uSun;   // size, glow, stars
uniform vec2 uDisc;  // cosines of the disc's soft edge
in vec2 vNdc;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w);
    float h = dir.y;
    vec3 c = h > 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, clamp(-h * 5.0, 0.0, 1.0));
    float ca = max(dot(dir, uToSun), 0.0);
    float disc = smoothstep(uDisc.x, uDisc.y, ca);
    float c2 = ca * ca, c4 = c2 * c2, c8 = c4 * c4, c16 = c8 * c8, c32 = c16 * c16;
    float glow = (c32 * c16) * uSun.y + (c4 * c2) * uSun.y * 0.25;
    c += uSunColor * glow;
    c = mix(c, uSunColor, disc * step(0.0, h + 0.02));
    if (uSun.z > 0.5 && h > 0.0) {
        vec3 cell = floor(dir * 300.0);
        float s = hash(cell);
        c += vec3(smoothstep(0.9975, 1.0, s)) * h;
    }
    fragColor = vec4(c, 1.0);
}
)";

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

void locate(unsigned program, std::unordered_map<std::string, int>& map, std::initializer_list<const char*> names) {
    for (const char* n : names) map[n] = glGetUniformLocation(program, n);
}

}  // namespace

QualityProfile qualityProfile(int level) {
    if (level <= 2) return {0.7f, 0, 0};
    if (level <= 4) return {1.f, 1024, 0};
    return {1.f, 2048, 4};
}

struct SceneRenderer::GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    ~GpuMesh() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

struct SceneRenderer::Target {
    int width = 0, height = 0, samples = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    // A multisampled target is resolved here first: the window's framebuffer may have another format,
    // and only single-sampled blits may convert.
    GLuint resolveFbo = 0, resolveColor = 0;
    ~Target() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        glDeleteFramebuffers(1, &resolveFbo);
        glDeleteRenderbuffers(1, &resolveColor);
    }
};

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    meshes_.clear();
    target_.reset();
    for (auto& [name, tex] : textures_) glDeleteTextures(1, &tex);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    for (unsigned p : {litProgram_, depthProgram_, skyProgram_})
        if (p) glDeleteProgram(p);
}

bool SceneRenderer::init(std::string& error) {
    litProgram_ = gl::buildProgram("lit", kLitVertex, kLitFragment, error);
    depthProgram_ = litProgram_ ? gl::buildProgram("shadow", kDepthVertex, kDepthFragment, error) : 0;
    skyProgram_ = depthProgram_ ? gl::buildProgram("sky", kSkyVertex, kSkyFragment, error) : 0;
    if (!skyProgram_) return false;
    locate(litProgram_, lit_,
           {"uModel", "uViewProj", "uShadowVP", "uNormalMat", "uColor", "uTex", "uHasTex", "uTexXform", "uSunDir",
            "uSunColor", "uSkyAmb", "uGroundAmb", "uFogColor", "uCamPos", "uFog", "uUnlit", "uEmission", "uShadowOn",
            "uShadowTexel", "uShadowMap"});
    locate(depthProgram_, depth_, {"uMVP"});
    locate(skyProgram_, sky_, {"uInvViewProj", "uZenith", "uHorizon", "uGround", "uSunColor", "uToSun", "uSun", "uDisc"});
    glGenVertexArrays(1, &skyVao_);
    return true;
}

const SceneRenderer::GpuMesh& SceneRenderer::meshFor(const MeshRenderer& r) {
    const Mesh* key = r.mesh.get();
    auto& slot = meshes_[key];
    // The same address may belong to a newer mesh once the old one is gone.
    if (slot && slot->source.lock() == r.mesh) return *slot;
    slot = std::make_unique<GpuMesh>();
    slot->source = r.mesh;
    const Mesh& m = *r.mesh;
    std::vector<float> data;
    data.reserve(m.positions.size() * 8);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = m.positions[i];
        Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0.f);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &slot->vao);
    glBindVertexArray(slot->vao);
    glGenBuffers(1, &slot->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &slot->ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    return *slot;
}

void SceneRenderer::collectMeshes() {
    std::erase_if(meshes_, [](auto& entry) { return entry.second->source.expired(); });
}

unsigned SceneRenderer::textureFor(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    TextureImage img;
    GLuint tex = 0;
    if (generateTexture(name, 256, img)) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        log::warn("there is no generated texture \"", name, "\"; the material shows its colour only");
    }
    textures_[name] = tex;
    return tex;
}

void SceneRenderer::ensureTarget(int w, int h, const QualityProfile& q) {
    w = std::max(1, static_cast<int>(w * q.renderScale));
    h = std::max(1, static_cast<int>(h * q.renderScale));
    if (target_ && target_->width == w && target_->height == h && target_->samples == q.msaaSamples) return;
    target_ = std::make_unique<Target>();
    target_->width = w;
    target_->height = h;
    target_->samples = q.msaaSamples;
    glGenFramebuffers(1, &target_->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target_->fbo);
    glGenRenderbuffers(1, &target_->color);
    glBindRenderbuffer(GL_RENDERBUFFER, target_->color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, q.msaaSamples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_->color);
    glGenRenderbuffers(1, &target_->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target_->depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, q.msaaSamples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_->depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && q.msaaSamples > 0) {
        glGenFramebuffers(1, &target_->resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, target_->resolveFbo);
        glGenRenderbuffers(1, &target_->resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, target_->resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_->resolveColor);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete && q.msaaSamples > 0) {
        log::warn("multisampling is not available; drawing without it");
        target_.reset();
        ensureTarget(w, h, {1.f, q.shadowSize, 0});
        target_->samples = q.msaaSamples;  // remembered as asked, so it is not retried every frame
    }
}

void SceneRenderer::ensureShadowMap(int size) {
    if (shadowSize_ == size) return;
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
}

FrameStats SceneRenderer::render(const Engine& engine, int width, int height) {
    FrameStats stats;
    const RenderSettings& settings = const_cast<Engine&>(engine).renderSettings();
    auto cameras = activeCameras(engine);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (cameras.empty()) {
        Color c = skyLook(settings.skybox).horizon;
        glClearColor(c.r, c.g, c.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return stats;
    }
    QualityProfile q = qualityProfile(settings.qualityLevel);
    // Full size without multisampling draws straight into the window: no offscreen copy to pay for.
    const bool direct = q.renderScale >= 1.f && q.msaaSamples == 0;
    if (direct) target_.reset();
    else ensureTarget(width, height, q);
    const GLuint drawFbo = direct ? 0 : target_->fbo;
    const int drawW = direct ? width : target_->width, drawH = direct ? height : target_->height;
    SunLight sun = sunOf(engine);
    bool first = true;
    for (const Camera* cam : cameras) {
        CameraView view = viewOf(*cam, static_cast<float>(width) / static_cast<float>(height));
        bool shadows = q.shadowSize > 0;
        Mat4 lightVP = shadowMatrix(sun, view.focus, 40.f);
        DrawStats ds = buildDrawList(engine, view, items_, shadows ? &lightVP : nullptr, shadows ? &casters_ : nullptr);
        stats.triangles += ds.triangles;
        stats.culled += ds.culled;
        if (shadows) {
            ensureShadowMap(q.shadowSize);
            drawShadows(casters_, lightVP, q.shadowSize);
            stats.drawCalls += casters_.size();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
        glViewport(0, 0, drawW, drawH);
        glClear(first ? GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
        auto split = std::find_if(items_.begin(), items_.end(), [](const DrawItem& d) { return d.material->color.a < 1.f; });
        std::vector<DrawItem> transparent(split, items_.end());
        items_.erase(split, items_.end());
        drawItems(items_, view, sun, settings, lightVP, shadows, stats);
        // The sky goes after the opaque parts, behind them, so only the pixels it shows are shaded.
        if (first) drawSky(settings, view, sun);
        drawItems(transparent, view, sun, settings, lightVP, shadows, stats);
        first = false;
        ++stats.cameras;
    }
    items_.clear();
    casters_.clear();
    if (direct) return stats;
    GLuint shown = target_->fbo;
    if (target_->resolveFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_->resolveFbo);
        glBlitFramebuffer(0, 0, target_->width, target_->height, 0, 0, target_->width, target_->height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        shown = target_->resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, target_->width, target_->height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      target_->width == width ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return stats;
}

void SceneRenderer::drawSky(const RenderSettings& settings, const CameraView& view, const SunLight& sun) {
    SkyLook look = skyLook(settings.skybox);
    Mat4 rotationOnly = Mat4(glm::mat3(view.view));
    Mat4 inv = glm::inverse(view.projection * rotationOnly);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(sky_["uInvViewProj"], 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky_["uZenith"], 1, glm::value_ptr(rgb(look.zenith)));
    glUniform3fv(sky_["uHorizon"], 1, glm::value_ptr(rgb(look.horizon)));
    glUniform3fv(sky_["uGround"], 1, glm::value_ptr(rgb(look.ground)));
    glUniform3fv(sky_["uSunColor"], 1, glm::value_ptr(rgb(look.sunColor)));
    Vec3 toSun = -sun.direction;
    if (toSun.y < 0.05f) toSun = glm::normalize(Vec3(toSun.x, 0.05f, toSun.z));
    glUniform3fv(sky_["uToSun"], 1, glm::value_ptr(toSun));
    glUniform3f(sky_["uSun"], look.sunSize, look.sunGlow, settings.skybox == "night" ? 1.f : 0.f);
    glUniform2f(sky_["uDisc"], std::cos(look.sunSize * 1.15f), std::cos(look.sunSize));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawShadows(const std::vector<DrawItem>& casters, const Mat4& lightVP, int size) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glUseProgram(depthProgram_);
    for (const DrawItem& item : casters) {
        const GpuMesh& gm = meshFor(*item.renderer);
        Mat4 mvp = lightVP * item.model;
        glUniformMatrix4fv(depth_["uMVP"], 1, GL_FALSE, glm::value_ptr(mvp));
        glBindVertexArray(gm.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(item.firstIndex) * sizeof(uint32_t)));
    }
}

void SceneRenderer::drawItems(const std::vector<DrawItem>& items, const CameraView& view, const SunLight& sun,
                              const RenderSettings& settings, const Mat4& lightVP, bool shadows, FrameStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glUseProgram(litProgram_);
    glUniformMatrix4fv(lit_["uViewProj"], 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(lit_["uShadowVP"], 1, GL_FALSE, glm::value_ptr(lightVP));
    glUniform3fv(lit_["uSunDir"], 1, glm::value_ptr(sun.direction));
    Vec3 sunColor = rgb(sun.color) * sun.intensity;
    glUniform3fv(lit_["uSunColor"], 1, glm::value_ptr(sunColor));
    Vec3 amb = rgb(settings.ambient);
    Vec3 skyAmb = amb * 1.15f, groundAmb = amb * 0.6f;
    glUniform3fv(lit_["uSkyAmb"], 1, glm::value_ptr(skyAmb));
    glUniform3fv(lit_["uGroundAmb"], 1, glm::value_ptr(groundAmb));
    glUniform3fv(lit_["uFogColor"], 1, glm::value_ptr(rgb(settings.fogColor)));
    glUniform3fv(lit_["uCamPos"], 1, glm::value_ptr(view.position));
    glUniform2f(lit_["uFog"], settings.fogStart, settings.fogEnd);
    glUniform1f(lit_["uShadowOn"], shadows ? 1.f : 0.f);
    glUniform1f(lit_["uShadowTexel"], shadowSize_ > 0 ? 1.f / shadowSize_ : 0.f);
    glUniform1i(lit_["uTex"], 0);
    glUniform1i(lit_["uShadowMap"], 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
    glActiveTexture(GL_TEXTURE0);
    bool blending = false;
    for (const DrawItem& item : items) {
        const Material& m = *item.material;
        if ((m.color.a < 1.f) != blending) {
            blending = m.color.a < 1.f;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        const GpuMesh& gm = meshFor(*item.renderer);
        glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(lit_["uModel"], 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(lit_["uNormalMat"], 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform4f(lit_["uColor"], m.color.r, m.color.g, m.color.b, m.color.a);
        unsigned tex = m.texture.empty() ? 0 : textureFor(m.texture);
        glUniform1f(lit_["uHasTex"], tex ? 1.f : 0.f);
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform4f(lit_["uTexXform"], m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
        glUniform1f(lit_["uUnlit"], m.unlit ? 1.f : 0.f);
        glUniform1f(lit_["uEmission"], m.emission);
        glBindVertexArray(gm.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(item.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace sl
