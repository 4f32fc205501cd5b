#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/effect_shaders.h"
#include "platform/render/gl/depth_texture.h"
#include "platform/render/gl/gl_state.h"
#include "platform/render/gl/shader_variants.h"
#include "platform/render/gl/uniform_buffer.h"
#include "platform/render/particle_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/screen_reach.h"
#include "platform/render/sky_floor.h"
#include "platform/render/sky_looks.h"

namespace sl {
namespace {

// The shadow box: half its side, and how far its centre moves at a time (the still casters' map is
// redrawn when it does). The focus may sit up to half a step off the centre in each direction.
constexpr float kShadowRadius = 44.f;
constexpr float kShadowStep = 8.f;
// Up to this share of the picture, the moving casters' shadow is drawn in a pass of its own.
constexpr float kOwnShadowPassShare = 0.25f;
// How far past a caster's box its shadow may show: the filter's texel and the bias, with room.
float shadowMargin(int shadowSize) {
    return 3.f * 2.f * kShadowRadius / static_cast<float>(shadowSize);
}

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

std::unique_ptr<gl::ShaderVariants> family(const ShaderFamily& f) {
    return std::make_unique<gl::ShaderVariants>(f.name, f.vertex, f.fragment, f.features, f.uniforms);
}

// Light clip space to shadow map texture space. Casters are drawn a texel in from the map's edges,
// whose border keeps the cleared depth: lookups outside the box meet it and read as lit.
Mat4 shadowTextureMatrix(int size) {
    const float inner = static_cast<float>(size - 2) / static_cast<float>(size);
    const float edge = 1.f / static_cast<float>(size);
    Mat4 m(1.f);
    m[0][0] = m[1][1] = 0.5f * inner;
    m[2][2] = 0.5f;
    m[3] = Vec4(0.5f * inner + edge, 0.5f * inner + edge, 0.5f, 1.f);
    return m;
}

// Only the colour passes keep to the target's area; the shadow maps are drawn whole.
void keepToArea(const RenderTarget& to, bool on) {
    if (!to.scissored) return;
    if (!on) return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(to.area.min.x), static_cast<GLint>(to.area.min.y),
              static_cast<GLsizei>(to.area.size().x), static_cast<GLsizei>(to.area.size().y));
}

}  // namespace

QualityProfile qualityProfile(int level) {
    if (level <= 2) return {0.7f, 0, 0, 2};
    if (level <= 4) return {1.f, 1024, 0, 1};
    return {1.f, 2048, 4, 1};
}

QualityProfile qualityProfile(int level, float share) {
    QualityProfile q = qualityProfile(level);
    if (share < 1.f) q.renderScale = std::max(kLowestRenderScale, q.renderScale * share);
    return q;
}

QualityProfile SceneRenderer::profile(const Engine& engine) const {
    return qualityProfile(const_cast<Engine&>(engine).renderSettings().qualityLevel, scaleShare_);
}

struct SceneRenderer::GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    ~GpuMesh() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        gl::glState().deleteVertexArray(vao);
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
    stillShadows_.reset();
    frameShadows_.reset();
    for (auto& [name, tex] : textures_) gl::glState().deleteTexture(tex);
    gl::glState().deleteVertexArray(skyVao_);
    land_.reset();
}

bool SceneRenderer::init(std::string& error) {
    lit_ = family(litShaders());
    depth_ = family(depthShaders());
    sky_ = family(skyShaders());
    water_ = family(waterShaders());
    landShader_ = family(landShaders());
    particles_ = std::make_unique<ParticleRenderer>();
    passBuffer_ = std::make_unique<gl::UniformBuffer>();
    // The plainest variant of each family is built now, so a driver that cannot build them is
    // reported at start; the others follow when a scene first needs them.
    if (!lit_->prepare(0, error) || !depth_->prepare(0, error) || !sky_->prepare(0, error) ||
        !water_->prepare(0, error) || !landShader_->prepare(0, error) || !particles_->init(error))
        return false;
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
    gl::glState().bindVertexArray(slot->vao);
    glGenBuffers(1, &slot->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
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
    return *slot;
}

unsigned SceneRenderer::vaoOf(const MeshRenderer& r) {
    return meshFor(r).vao;
}

void SceneRenderer::collectMeshes() {
    std::erase_if(meshes_, [](auto& entry) { return entry.second->source.expired(); });
    casterSplit_.reset();
    changes_.forget();
    waterBounds_.clear();
    framesInScene_ = 0;
}

SceneChange SceneRenderer::changesSinceLastLook(const Engine& engine, int width, int height) {
    // Water moves with the game's clock where it lies: only its part of the screen changes. While
    // particles live, all of it may.
    const bool clockMoved = engine.time().time != effectsClock_;
    if (clockMoved)
        for (const auto& [lo, hi] : waterBounds_) changes_.alsoChanged(lo, hi);
    SceneChange change = changes_.update(engine, width, height, profile(engine).shadowSize > 0);
    if (change.kind != SceneChange::Kind::All && clockMoved &&
        (particlesDrawn_ || ParticleRenderer::anyAlive(engine)))
        change.kind = SceneChange::Kind::All;
    return change;
}

bool SceneRenderer::drawsDirect(const Engine& engine) const {
    QualityProfile q = profile(engine);
    return q.renderScale >= 1.f && q.msaaSamples == 0;
}

unsigned SceneRenderer::textureFor(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    TextureImage img;
    GLuint tex = 0;
    if (generateTexture(name, kSceneTextureSize, img)) {
        glGenTextures(1, &tex);
        gl::glState().bindTexture(0, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.rgba.data());
        // The smaller levels come from the CPU: a software driver's first glGenerateMipmap compiles
        // its blit shaders (a hundred milliseconds on the first frame of a level).
        const std::vector<TextureImage> levels = mipLevels(img);
        for (size_t i = 0; i < levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width,
                         levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
        // Bilinear in the nearest mip level: the textures are soft noise, where a blend of two levels
        // looks no different, and a software rasteriser spends a quarter of a frame on it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLint wrap = textureTiles(name) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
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
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  target_->resolveColor);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete && q.msaaSamples > 0) {
        log::warn("multisampling is not available; drawing without it");
        target_.reset();
        ensureTarget(w, h, {1.f, q.shadowSize, 0});
        target_->samples = q.msaaSamples;  // remembered as asked, so it is not retried every frame
    }
}

struct SceneRenderer::ShadowMap {
    int size = 0;
    GLuint tex = 0, fbo = 0;
    explicit ShadowMap(int side) : size(side) {
        tex = gl::newShadowDepthTexture(size, size, 1);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    ~ShadowMap() {
        glDeleteFramebuffers(1, &fbo);
        gl::glState().deleteTexture(tex);
    }
    // Binds the map as the target of casters: cleared border and all, drawn a texel in from the edge.
    void begin(bool clear) const {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size, size);
        if (clear) glClear(GL_DEPTH_BUFFER_BIT);
        glViewport(1, 1, size - 2, size - 2);
    }
};

void SceneRenderer::drawCasters(const std::vector<DrawItem>& casters, const Mat4& lightVP) {
    auto& state = gl::glState();
    const auto& u = depth_->get(0);
    state.useProgram(u.id);
    for (const DrawItem& item : casters) {
        const GpuMesh& gm = meshFor(*item.renderer);
        Mat4 mvp = lightVP * item.model;
        glUniformMatrix4fv(u.uniforms[kDepthMVP], 1, GL_FALSE, glm::value_ptr(mvp));
        state.bindVertexArray(gm.vao);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(item.firstIndex) * sizeof(uint32_t)));
    }
}

void SceneRenderer::drawShadows(const Mat4& lightVP, int size, bool firstCamera, FrameStats& stats) {
    if (!stillShadows_ || stillShadows_->size != size) {
        stillShadows_ = std::make_unique<ShadowMap>(size);
        frameShadows_.reset();
        frameCopy_.valid = false;
        casterSplit_.reset();
    }
    auto frameMap = [&]() -> const ShadowMap& {
        if (!frameShadows_) frameShadows_ = std::make_unique<ShadowMap>(size);
        return *frameShadows_;
    };
    auto& state = gl::glState();
    state.set(gl::StateCache::Cap::DepthTest, true);
    state.depthFunc(GL_LEQUAL);
    state.depthMask(true);
    state.set(gl::StateCache::Cap::CullFace, false);
    if (!firstCamera) {
        // A camera drawn over the first (a finish sweep) sees another box: its casters all at once.
        frameMap().begin(true);
        frameCopy_.valid = false;
        drawCasters(casters_, lightVP);
        stats.shadowCasters += casters_.size();
        shadowSampled_ = frameShadows_->tex;
        return;
    }
    if (casterSplit_.update(casters_, lightVP)) {
        stillShadows_->begin(true);
        drawCasters(casterSplit_.still(), lightVP);
        stats.shadowCasters += casterSplit_.still().size();
        stats.stillShadowsRedrawn = true;
    }
    const auto& moving = casterSplit_.moving();
    if (moving.empty()) {
        shadowSampled_ = stillShadows_->tex;
        return;
    }
    if (movingShadows_.draw(moving, lightVP, size)) {
        shadowSampled_ = stillShadows_->tex;
        movingDrawn_ = true;
        frameCopy_.valid = false;  // the frame's map was not kept up to date meanwhile
        return;
    }
    const ShadowMap& frame = frameMap();
    // The frame's map is the still one with the moving casters over it: only the texels they took
    // last frame are copied back, unless the still map (or its box) changed since.
    const bool whole = stats.stillShadowsRedrawn || !frameCopy_.valid || frameCopy_.light != lightVP;
    const TexelRect back = whole ? TexelRect{0, 0, size, size} : frameCopy_.moved;
    const TexelRect now = texelsOf(moving, lightVP, size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillShadows_->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.fbo);
    if (back.x1 > back.x0 && back.y1 > back.y0)
        glBlitFramebuffer(back.x0, back.y0, back.x1, back.y1, back.x0, back.y0, back.x1, back.y1,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    frame.begin(false);
    drawCasters(moving, lightVP);
    frameCopy_ = {true, lightVP, now};
    stats.shadowCasters += moving.size();
    shadowSampled_ = frame.tex;
}

void SceneRenderer::markMovingReceivers(std::vector<DrawItem>& items, const Mat4& lightVP, int size) const {
    const TexelRect tile = movingShadows_.area();
    for (DrawItem& item : items)
        item.nearMovingCasters = item.inShadowBox && texelsOf(item, lightVP, size).overlaps(tile);
}

FrameStats SceneRenderer::render(const Engine& engine, int width, int height, const RenderTarget& to) {
    FrameStats stats;
    const RenderSettings& settings = const_cast<Engine&>(engine).renderSettings();
    activeCameras(engine, cameras_);
    glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
    glViewport(0, 0, width, height);
    if (cameras_.empty()) {
        clearToHorizon(settings, to);
        return stats;
    }
    FramePlan plan = planFrame(engine, width, height, to);
    plan.particles = gatherEffects(engine, plan.warmUp, plan.quality.particlesEvery);
    bool first = true;
    for (const Camera* cam : cameras_) {
        drawCamera(engine, *cam, plan, first, stats);
        first = false;
        ++stats.cameras;
    }
    items_.clear();
    transparent_.clear();
    casters_.clear();
    // The warm-up has drawn the textures the scene shows; later scenes paint their own.
    if (plan.warmUp) forgetTexturesMadeAhead();
    if (!plan.direct) showOffscreenTarget(width, height, to);
    return stats;
}

void SceneRenderer::clearToHorizon(const RenderSettings& settings, const RenderTarget& to) {
    Color c = skyLook(settings.skybox).horizon;
    glClearColor(c.r, c.g, c.b, 1.f);
    keepToArea(to, true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    keepToArea(to, false);
}

SceneRenderer::FramePlan SceneRenderer::planFrame(const Engine& engine, int width, int height,
                                                  const RenderTarget& to) {
    const RenderSettings& settings = const_cast<Engine&>(engine).renderSettings();
    QualityProfile q = profile(engine);
    // Full size without multisampling draws straight into the target: no offscreen copy to pay for.
    const bool direct = q.renderScale >= 1.f && q.msaaSamples == 0;
    if (direct)
        target_.reset();
    else
        ensureTarget(width, height, q);
    const GLuint drawFbo = direct ? to.framebuffer : target_->fbo;
    const int drawW = direct ? width : target_->width, drawH = direct ? height : target_->height;
    SunLight sun = sunOf(engine);
    const bool shadows = q.shadowSize > 0;
    // The second frame of a scene (a level's count-down: nothing moves yet) draws with every shader
    // the scene may need later, so that the driver builds them for the states they are drawn with
    // now, not in the frame a car first moves or a first particle flies: the shadowed parts take
    // the moving casters' variant over an empty tile, and every particle look draws at least one
    // particle, of no size. Neither changes a pixel.
    const bool warmUp = framesInScene_ < 2 && ++framesInScene_ == 2;
    // Whole texels of the map, so shadow edges do not crawl when the box moves.
    const float texel = shadows ? 2.f * kShadowRadius / static_cast<float>(q.shadowSize) : 0.f;
    const float step = shadows ? std::max(1.f, std::round(kShadowStep / texel)) * texel : 0.f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return {settings, to, q, direct, drawFbo, drawW, drawH, aspect, sun, shadows, warmUp, step, false};
}

bool SceneRenderer::gatherEffects(const Engine& engine, bool warmUp, int particlesEvery) {
    const bool particles = particles_->gather(engine, warmUp, particlesEvery);
    particlesDrawn_ = particles;
    waterBounds_.clear();
    effectsClock_ = engine.time().time;
    return particles;
}

void SceneRenderer::drawCamera(const Engine& engine, const Camera& cam, const FramePlan& plan, bool first,
                               FrameStats& stats) {
    CameraView view = viewOf(cam, plan.aspect);
    const Mat4 lightVP =
        plan.shadows ? shadowMatrix(plan.sun, view.focus, kShadowRadius, plan.shadowStep) : Mat4(1.f);
    DrawStats ds = buildDrawList(engine, view, items_, plan.shadows ? &lightVP : nullptr,
                                 plan.shadows ? &casters_ : nullptr);
    stats.triangles += ds.triangles;
    stats.culled += ds.culled;
    const bool stillOnly = prepareShadows(plan, lightVP, first, stats);
    clearCameraTarget(plan, first);
    splitByPass();
    beginPass(view, plan.sun, plan.settings, lightVP, plan.shadows);
    if (plan.warmUp && stillOnly) warmUpShadowedParts(plan, stats);
    drawOpaque(view, plan, stats);
    if (plan.particles) drawParticles(true, stats);
    if (first) {
        drawLand(plan.settings, view, stats);
        drawSky(plan.settings, view, plan.sun);
    }
    drawItems(transparent_, plan.shadows, MovingShadowPass::Include, stats);
    if (plan.particles) drawParticles(false, stats);
    keepToArea(plan.to, false);
}

bool SceneRenderer::prepareShadows(const FramePlan& plan, const Mat4& lightVP, bool first,
                                   FrameStats& stats) {
    const size_t castersBefore = stats.shadowCasters;
    const int size = plan.quality.shadowSize;
    movingDrawn_ = false;
    if (plan.shadows) drawShadows(lightVP, size, first, stats);
    if (plan.shadows && plan.warmUp && first && !movingDrawn_) {
        movingShadows_.drawNothing();
        movingDrawn_ = true;
        for (DrawItem& item : items_) item.nearMovingCasters = true;
    } else if (movingDrawn_) {
        markMovingReceivers(items_, lightVP, size);
    }
    // The map sampled holds the still casters only (the moving ones have their tile): the parts
    // their shadow cannot reach skip the lookup.
    const bool stillOnly = plan.shadows && first && (movingDrawn_ || casterSplit_.moving().empty());
    if (stillOnly) markStillReceivers(items_, casterSplit_.still(), plan.sun.direction, shadowMargin(size));
    stats.drawCalls += stats.shadowCasters - castersBefore;
    return stillOnly;
}

void SceneRenderer::clearCameraTarget(const FramePlan& plan, bool first) {
    glBindFramebuffer(GL_FRAMEBUFFER, plan.drawFbo);
    glViewport(0, 0, plan.drawW, plan.drawH);
    keepToArea(plan.to, true);
    // The sky's ground colour: what the sky shows below its floor (sky_floor.h).
    const Color ground = skyLook(plan.settings.skybox).ground;
    glClearColor(ground.r, ground.g, ground.b, 1.f);
    glClear(first ? GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::splitByPass() {
    auto split = std::find_if(items_.begin(), items_.end(),
                              [](const DrawItem& d) { return d.material->color.a < 1.f; });
    transparent_.assign(split, items_.end());
    items_.erase(split, items_.end());
    waterItems_.clear();
    for (const DrawItem& d : items_)
        if (d.material->water) waterItems_.push_back(d);
    if (!waterItems_.empty())
        items_.erase(
            std::remove_if(items_.begin(), items_.end(), [](const DrawItem& d) { return d.material->water; }),
            items_.end());
}

void SceneRenderer::warmUpShadowedParts(const FramePlan& plan, FrameStats& stats) {
    // Every part drawn shadowed first, then as marked (the same colours again): both ways a part may
    // be drawn are built now.
    for (DrawItem& item : items_) item.nearStillCasters = true;
    drawItems(items_, plan.shadows, MovingShadowPass::Skip, stats);
    markStillReceivers(items_, casterSplit_.still(), plan.sun.direction,
                       shadowMargin(plan.quality.shadowSize));
}

void SceneRenderer::drawOpaque(const CameraView& view, const FramePlan& plan, FrameStats& stats) {
    // The car's shadow takes a pass of its own while the pixels it can reach are a small part of the
    // picture (a car in a level); over a garage car that fills the screen, one pass is cheaper. The
    // warm-up's own pass covers the whole picture, so that every part's shader is built for it.
    const ScreenRect whole{{0.f, 0.f}, {static_cast<float>(plan.drawW), static_cast<float>(plan.drawH)}};
    const ScreenRect area = plan.to.scissored ? plan.to.area : whole;
    ScreenRect reach = area;
    bool ownPass = false;
    if (movingDrawn_ && movingShadowReach(view, plan.sun, plan.quality.shadowSize, whole.max, area, reach))
        ownPass = reach.size().x * reach.size().y < kOwnShadowPassShare * area.size().x * area.size().y;
    if (plan.warmUp && ownPass) reach = area;
    // The ground (sorted last) goes after the water too: it shades only what the rest leaves.
    const MovingShadowPass pass = ownPass ? MovingShadowPass::Skip : MovingShadowPass::Include;
    const DrawItem* begin = items_.data();
    const DrawItem* end = begin + items_.size();
    const DrawItem* ground = std::find_if(begin, end, [](const DrawItem& d) { return d.renderer->ground; });
    drawItems(begin, ground, plan.shadows, pass, stats);
    drawWater(plan.settings, stats);
    drawItems(ground, end, plan.shadows, pass, stats);
    if (ownPass) {
        drawMovingShadows(reach, stats);
        keepToArea(plan.to, true);
    }
}

void SceneRenderer::showOffscreenTarget(int width, int height, const RenderTarget& to) {
    GLuint shown = target_->fbo;
    if (target_->resolveFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_->resolveFbo);
        glBlitFramebuffer(0, 0, target_->width, target_->height, 0, 0, target_->width, target_->height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        shown = target_->resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
    glBlitFramebuffer(0, 0, target_->width, target_->height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      target_->width == width ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
}

void SceneRenderer::drawSky(const RenderSettings& settings, const CameraView& view, const SunLight& sun) {
    const SkyLook look = skyLook(settings.skybox);
    auto& p = sky_->get(look.stars ? kSkyStars : 0u);
    if (!p.id) return;
    const Vec3 toSun = skyToSun(sun.direction);
    // Down to the floor, or the whole sphere: a cap to the gradient's foot and the fan under it.
    const float floor = skyFloor(look, toSun);
    const float ring = floor > -1.f ? floor : kSkyGroundFrom;
    const Mat4 viewProjRot = view.projection * Mat4(glm::mat3(view.view));
    auto& state = gl::glState();
    state.opaque(false);
    state.useProgram(p.id);
    p.set(kSkyViewProjRot, viewProjRot);
    p.set(kSkyRing, Vec2(ring, std::sqrt(1.f - ring * ring)));
    p.setInt(kSkySectorCount, kSkySectors);
    p.set(kSkyZenith, rgb(look.zenith));
    p.set(kSkyHorizon, rgb(look.horizon));
    p.set(kSkyGround, rgb(look.ground));
    p.set(kSkySunColor, rgb(look.sunColor));
    p.set(kSkyToSun, toSun);
    p.set(kSkySun, Vec3(look.sunSize, look.sunGlow, 0.f));
    p.set(kSkyDisc, Vec2(std::cos(look.sunSize * 1.15f), std::cos(look.sunSize)));
    state.bindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3 * kSkySectors * (floor > -1.f ? 1 : 2));
    state.depthMask(true);
}

void SceneRenderer::beginPass(const CameraView& view, const SunLight& sun, const RenderSettings& settings,
                              const Mat4& lightVP, bool shadows) {
    pass_.viewProj = view.viewProjection;
    pass_.camPos = view.position;
    pass_.camForward = view.forward;
    const glm::mat3 toWorld = glm::transpose(glm::mat3(view.view));
    pass_.camRight = toWorld[0];
    pass_.camUp = toWorld[1];
    pass_.fog = {settings.fogStart, 1.f / std::max(settings.fogEnd - settings.fogStart, 0.001f)};
    pass_.fogColor = rgb(settings.fogColor);
    pass_.sunDir = sun.direction;
    pass_.sunColor = rgb(sun.color) * sun.intensity;
    Vec3 amb = rgb(settings.ambient);
    pass_.skyAmb = amb * 1.15f;
    pass_.groundAmb = amb * 0.6f;
    pass_.particleLight = glm::min(pass_.skyAmb + pass_.sunColor * 0.6f, Vec3(1.2f));
    const int size = shadows && stillShadows_ ? stillShadows_->size : 0;
    pass_.shadowTex = size ? shadowTextureMatrix(size) * lightVP : Mat4(1.f);
    pass_.shadowTexel = size ? 1.f / static_cast<float>(size) : 0.f;
    pass_.movingUv = movingShadows_.uvTransform();
    passBuffer_->write(&pass_, sizeof pass_, kPassBlockBinding);
    gl::glState().bindTexture(1, shadows ? shadowSampled_ : 0);
    gl::glState().bindTexture(2, shadows && movingDrawn_ ? movingShadows_.texture() : 0);
}

bool SceneRenderer::movingShadowReach(const CameraView& view, const SunLight& sun, int shadowSize,
                                      Vec2 drawSize, ScreenRect target, ScreenRect& reach) const {
    // The shadow falls along the sun from the casters' boxes (widened by the filter's reach) down to
    // the lowest part it may fall on; nothing below the ground's top is seen.
    reach = {};
    float floorY = 1e30f, groundTop = -1e30f;
    for (const DrawItem& item : items_)
        if (item.nearMovingCasters) {
            floorY = std::min(floorY, item.worldMin.y);
            if (item.renderer->ground) groundTop = std::max(groundTop, item.worldMax.y);
        }
    if (floorY == 1e30f) return true;
    floorY = std::max(floorY, groundTop);
    ScreenRect r{Vec2(1e30f), Vec2(-1e30f)};
    const float margin = shadowMargin(shadowSize);
    for (const DrawItem& c : casterSplit_.moving())
        if (!widenByBoxOnScreen(c.worldMin - margin, c.worldMax + margin, true, sun.direction, floorY,
                                view.viewProjection, drawSize, r))
            return false;
    r.min = glm::max(glm::floor(r.min) - 1.f, target.min);
    r.max = glm::min(glm::ceil(r.max) + 1.f, target.max);
    if (r.max.x > r.min.x && r.max.y > r.min.y) reach = r;
    return true;
}

void SceneRenderer::drawMovingShadows(ScreenRect reach, FrameStats& stats) {
    if (reach.size().x <= 0.f || reach.size().y <= 0.f) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(reach.min.x), static_cast<GLint>(reach.min.y),
              static_cast<GLsizei>(reach.size().x), static_cast<GLsizei>(reach.size().y));
    drawItems(items_, true, MovingShadowPass::Only, stats);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawItems(const std::vector<DrawItem>& items, bool shadows, MovingShadowPass moving,
                              FrameStats& stats) {
    drawItems(items.data(), items.data() + items.size(), shadows, moving, stats);
}

void SceneRenderer::drawItems(const DrawItem* first, const DrawItem* last, bool shadows,
                              MovingShadowPass moving, FrameStats& stats) {
    using Cap = gl::StateCache::Cap;
    auto& state = gl::glState();
    state.set(Cap::DepthTest, true);
    // The moving shadows' pass draws exactly the pixels the opaque pass left in front.
    state.depthFunc(moving == MovingShadowPass::Only ? GL_EQUAL : GL_LEQUAL);
    state.depthMask(moving != MovingShadowPass::Only);
    state.set(Cap::CullFace, false);
    state.set(Cap::Blend, false);
    bool blending = false, adding = false;
    uint32_t features = ~0u;
    const gl::ShaderVariants::Program* p = nullptr;
    for (const DrawItem* at = first; at != last; ++at) {
        const DrawItem& item = *at;
        const Material& m = *item.material;
        if ((m.color.a < 1.f) != blending) {
            blending = m.color.a < 1.f;
            state.set(Cap::Blend, blending);
            state.depthMask(!blending);
            if (blending) state.blendFunc(GL_SRC_ALPHA, adding ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
        if (blending && m.added != adding) {
            adding = m.added;
            state.blendFunc(GL_SRC_ALPHA, adding ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
        const unsigned tex = m.texture.empty() ? 0 : textureFor(m.texture);
        // Parts wholly outside the shadow box, or out of every caster's reach, would only ever read
        // the maps as lit. A part the moving casters' tile is looked up for looks up the still map too.
        const bool inBox = shadows && item.inShadowBox;
        const bool movingShadow =
            inBox && movingDrawn_ && item.nearMovingCasters && !m.unlit && moving != MovingShadowPass::Skip;
        const bool shadowed = inBox && (item.nearStillCasters || movingShadow);
        if (moving == MovingShadowPass::Only && !movingShadow) continue;
        const uint32_t want =
            (tex ? kLitTextured : 0u) |
            (m.unlit ? kLitUnlit : (shadowed ? kLitShadowed | (movingShadow ? kLitMoving : 0u) : 0u));
        if (want != features) {
            features = want;
            gl::ShaderVariants::Program& next = lit_->get(features);
            p = next.id ? &next : nullptr;
            if (!p) continue;
            state.useProgram(p->id);
            // The texture units stay for the program's life; the rest of what the pass shares is
            // in the pass block.
            next.setInt(kLitTexUnit, 0);
            next.setInt(kLitShadowUnit, 1);
            next.setInt(kLitMovingUnit, 2);
        }
        if (!p) continue;
        const GpuMesh& gm = meshFor(*item.renderer);
        LitItem drawn;
        drawn.model = item.model;
        drawn.colorAlpha = {m.color.r, m.color.g, m.color.b, m.color.a};
        if (tex) drawn.texXform = {m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y};
        if (!m.unlit) {
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
            for (int c = 0; c < 3; ++c) drawn.normalEmission[c] = Vec4(normalMat[c], 0.f);
            drawn.normalEmission[0].w = m.emission;
        }
        // A variant that reads fewer of the nine (unlit: no normal matrix) keeps only those, and the
        // driver drops what is given past the end of the array it kept.
        glUniform4fv(p->uniforms[kLitItem], 9, &drawn.model[0][0]);
        if (tex) state.bindTexture(0, tex);
        state.bindVertexArray(gm.vao);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(item.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    state.set(Cap::Blend, false);
    state.depthMask(true);
    state.depthFunc(GL_LEQUAL);
}

}  // namespace sl
