#pragma once
// The 3D pass: sky, one shadow map around the camera's focus, and the lit meshes of every active
// camera, drawn into an offscreen target sized and sampled by the quality level, then shown.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render_settings.h"
#include "platform/render/draw_list.h"

namespace sl {

class Engine;

// What a quality level (1 low, 3 medium, 5 high; others round to the nearest) turns on.
struct QualityProfile {
    float renderScale = 1.f;
    int shadowSize = 0;  // 0: no shadows
    int msaaSamples = 0;
};
QualityProfile qualityProfile(int level);

struct FrameStats {
    size_t drawCalls = 0, triangles = 0, culled = 0, cameras = 0;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context.
    bool init(std::string& error);
    // Draws the scene into the window's framebuffer (everything the UI goes over).
    FrameStats render(const Engine& engine, int width, int height);
    // Frees the GPU copies of meshes no renderer holds any more.
    void collectMeshes();

private:
    struct GpuMesh;
    struct Target;
    const GpuMesh& meshFor(const MeshRenderer& r);
    unsigned textureFor(const std::string& name);
    void ensureTarget(int w, int h, const QualityProfile& q);
    void ensureShadowMap(int size);
    void drawSky(const RenderSettings& settings, const CameraView& view, const SunLight& sun);
    void drawShadows(const std::vector<DrawItem>& casters, const Mat4& lightVP, int size);
    void drawItems(const std::vector<DrawItem>& items, const CameraView& view, const SunLight& sun,
                   const RenderSettings& settings, const Mat4& lightVP, bool shadows, FrameStats& stats);

    unsigned litProgram_ = 0, depthProgram_ = 0, skyProgram_ = 0, skyVao_ = 0;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<std::string, unsigned> textures_;
    std::unique_ptr<Target> target_;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    std::vector<DrawItem> items_, casters_;
    std::unordered_map<std::string, int> lit_, depth_, sky_;  // uniform locations
};

}  // namespace sl
