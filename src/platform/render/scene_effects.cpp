// The effects of the 3D pass (effect_shaders.h): water among the opaque parts, the land ring before
// the sky, particles after the transparent parts.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/render/effect_shaders.h"
#include "platform/render/gl/gl_state.h"
#include "platform/render/gl/shader_variants.h"
#include "platform/render/particle_renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sky_land.h"
#include "platform/render/sky_looks.h"

namespace sl {
namespace {

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// How far the land ring stands: beyond the scene, and in front of the sky, which is drawn at a
// depth of 0.9999 (NDC) whatever lies behind it.
float landRadius(const Camera& camera) {
    const float n = camera.nearClip, f = camera.farClip;
    // Solves the perspective depth formula for the distance at which NDC depth reaches 0.9999.
    // With near 0.1 and far 1000 this gives 200 / (0.1 + 0.19999), about 667.
    const float behindSky = 2.f * f * n / (0.0001f * f + 1.9999f * n);
    // The tenth taken off keeps the ring clear of both limits: 667 becomes about 600.
    return 0.9f * std::min(f, behindSky);
}

}  // namespace

SceneRenderer::Land::~Land() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    gl::glState().deleteVertexArray(vao);
}

bool SceneRenderer::landFor(const std::string& sky, const SkyLook& look) {
    if (land_ && land_->sky == sky) return land_->indices > 0;
    land_ = std::make_unique<Land>();
    land_->sky = sky;
    LandMesh mesh;
    if (!buildLandMesh(look, mesh)) return false;
    glGenVertexArrays(1, &land_->vao);
    gl::glState().bindVertexArray(land_->vao);
    glGenBuffers(1, &land_->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, land_->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(LandVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &land_->ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, land_->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LandVertex),
                          reinterpret_cast<const void*>(offsetof(LandVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LandVertex),
                          reinterpret_cast<const void*>(offsetof(LandVertex, color)));
    land_->indices = static_cast<int>(mesh.indices.size());
    land_->sectors = std::move(mesh.sectors);
    return true;
}

void SceneRenderer::drawLand(const RenderSettings& settings, const CameraView& view, FrameStats& stats) {
    if (!landFor(settings.skybox, skyLook(settings.skybox))) return;
    auto& p = landShader_->get(0);
    if (!p.id) return;
    auto& state = gl::glState();
    state.opaque(true);
    state.useProgram(p.id);
    const float radius = landRadius(*view.camera);
    p.set(kLandRadius, radius);
    state.bindVertexArray(land_->vao);
    // Only the sectors in view, in runs of neighbours.
    const FrustumPlanes frustum = frustumOf(view.viewProjection);
    uint32_t runStart = 0, runCount = 0;
    auto flush = [&] {
        if (runCount == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(runStart) * sizeof(uint32_t)));
        ++stats.drawCalls;
        runCount = 0;
    };
    for (const LandSector& sector : land_->sectors) {
        if (!frustum.intersects(view.position + sector.lo * radius, view.position + sector.hi * radius)) {
            flush();
            continue;
        }
        if (runCount == 0) runStart = sector.firstIndex;
        runCount += sector.indexCount;
    }
    flush();
}

void SceneRenderer::drawWater(const RenderSettings& settings, FrameStats& stats) {
    if (waterItems_.empty()) return;
    auto& p = water_->get(0);
    if (!p.id) return;
    const SkyLook look = skyLook(settings.skybox);
    const Vec3 tint = glm::mix(rgb(look.horizon), rgb(look.zenith), 0.3f);
    auto& state = gl::glState();
    state.opaque(true);
    state.useProgram(p.id);
    p.set(kWaterSkyTint, tint);
    // The swells repeat every 20 s, so the clock wraps there and keeps its precision.
    p.set(kWaterTime, static_cast<float>(std::fmod(effectsClock_, 20.0)));
    p.setInt(kWaterTexUnit, 0);
    for (const DrawItem& item : waterItems_) {
        const Material& m = *item.material;
        Vec3 lo, hi;
        worldBounds(*item.mesh, item.model, lo, hi);
        waterBounds_.emplace_back(lo, hi);
        state.bindTexture(0, m.texture.empty() ? 0 : textureFor(m.texture));
        p.set(kWaterModel, item.model);
        p.set(kWaterColor, Vec3(m.color.r, m.color.g, m.color.b));
        p.set(kWaterTexXform, Vec4(m.textureScale, m.textureOffset));
        state.bindVertexArray(vaoOf(*item.renderer));
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(item.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
}

void SceneRenderer::drawParticles(bool marks, FrameStats& stats) {
    stats.drawCalls += marks ? particles_->drawMarks() : particles_->drawSprites();
}

}  // namespace sl
