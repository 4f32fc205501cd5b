#pragma once
// The 3D pass of a frame, for every active camera by depth, drawn into an offscreen target sized and
// sampled by the quality level (or straight into the window when neither scales nor multisamples),
// then shown. A camera's passes, in order:
//   1. shadow  the sun's shadow map around the camera's focus: the still casters' map, redrawn only
//              when one of them moves, appears or goes or the focus walks off its centre (see
//              shadow_casters.h); the moving casters drawn on the CPU into a tile of their own
//              (moving_shadows.h), or, when they spread too wide, over a copy of the still map
//   2. opaque  the opaque mesh parts, nearest first (the depth test rejects what they hide), then
//              the water, then the ground round what they cover
//   3. sky     the sky behind them: after the opaque parts, so only the pixels it shows are shaded
//   4. transparent  the see-through parts, farthest first, blended, not writing depth
// Water parts are drawn by a shader of their own, and after the opaque pass the skid marks on the
// ground; the other particles (dust, sparks, flames, confetti) follow the transparent pass (see
// effect_shaders.h). Every material picks the lit variant of its features (textured, shadowed,
// unlit), so no shader branches at run time.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/render_settings.h"
#include "platform/render/draw_list.h"
#include "platform/render/moving_shadows.h"
#include "platform/render/scene_changes.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/shadow_casters.h"
#include "platform/render/sky_land.h"

namespace sl {

class Engine;
class ParticleRenderer;
namespace gl {
class ShaderVariants;
class UniformBuffer;
}  // namespace gl

// What a quality level (1 low, 3 medium, 5 high; others round to the nearest) turns on.
struct QualityProfile {
    float renderScale = 1.f;
    int shadowSize = 0;  // 0: no shadows
    int msaaSamples = 0;
    int particlesEvery = 1;  // one particle in this many flies (dust, sparks, ...); skid marks all
};
QualityProfile qualityProfile(int level);
// The 3D scene is never drawn coarser than this share of the window's pixels.
inline constexpr float kLowestRenderScale = 0.5f;
// The level's profile with its render scale times `share` (a device that cannot keep up; see
// render_scale_governor.h), never below kLowestRenderScale.
QualityProfile qualityProfile(int level, float share);

// Where the 3D pass draws: a framebuffer, and with `scissored` only the pixels of `area` (the rest
// keeps what it holds).
struct RenderTarget {
    unsigned framebuffer = 0;
    bool scissored = false;
    ScreenRect area;
};

struct FrameStats {
    size_t drawCalls = 0, triangles = 0, culled = 0, cameras = 0;
    size_t shadowCasters = 0;  // shadow casters drawn this frame
    bool stillShadowsRedrawn = false;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context.
    bool init(std::string& error);
    // What changed in the picture since the last call (see scene_changes.h).
    SceneChange changesSinceLastLook(const Engine& engine, int width, int height);
    // True when the quality level draws straight into the target (no scaled or multisampled copy):
    // only then can a part of a frame be drawn again.
    bool drawsDirect(const Engine& engine) const;
    // The share of the quality's render scale the scene is drawn at (see qualityProfile()).
    void setScaleShare(float share) { scaleShare_ = share; }
    // Draws the scene (everything the UI goes over) into `target`, which is `width` by `height`.
    FrameStats render(const Engine& engine, int width, int height, const RenderTarget& target = {});
    // Frees the GPU copies of meshes no renderer holds any more and forgets the shadow casters and
    // the picture last looked at (a new scene).
    void collectMeshes();
    // The next frame builds every shader the scene may need (see planFrame()), not the second one:
    // a renderer made again under a running scene (a lost context) then stalls one frame, not two.
    void warmUpNextFrame() { framesInScene_ = 1; }

private:
    struct GpuMesh;
    struct Target;
    struct ShadowMap;
    // What the cameras of a frame share: where they draw, at what quality, in what light.
    struct FramePlan {
        const RenderSettings& settings;
        const RenderTarget& to;
        QualityProfile quality;
        bool direct;  // drawn straight into `to`, with no offscreen copy to show after
        unsigned drawFbo;
        int drawW, drawH;
        float aspect;
        SunLight sun;
        bool shadows;
        bool warmUp;       // the scene's second frame, which builds every shader it may need (planFrame())
        float shadowStep;  // how far the shadow box moves at a time
        bool particles;    // this frame's live particles are gathered
    };
    // The picture without a camera: the sky's horizon colour.
    void clearToHorizon(const RenderSettings& settings, const RenderTarget& to);
    QualityProfile profile(const Engine& engine) const;
    // Picks the target the cameras draw into (making the offscreen one when the quality needs it).
    FramePlan planFrame(const Engine& engine, int width, int height, const RenderTarget& to);
    // Gathers the particles and starts the water's bookkeeping for the frame; true when any live.
    bool gatherEffects(const Engine& engine, bool warmUp, int particlesEvery);
    // A camera's passes (see the top of this header).
    void drawCamera(const Engine& engine, const Camera& cam, const FramePlan& plan, bool first,
                    FrameStats& stats);
    // Draws the shadow maps the camera's parts sample and marks the parts they may shadow; true when
    // the map sampled holds only the still casters.
    bool prepareShadows(const FramePlan& plan, const Mat4& lightVP, bool first, FrameStats& stats);
    void clearCameraTarget(const FramePlan& plan, bool first);
    // Moves the see-through parts into transparent_ and the water into waterItems_; the opaque
    // ones stay in items_.
    void splitByPass();
    // The warm-up draws the opaque parts shadowed, before drawing them as marked.
    void warmUpShadowedParts(const FramePlan& plan, FrameStats& stats);
    // The opaque parts and the water, with the moving casters' shadow in the same pass or in one of
    // its own.
    void drawOpaque(const CameraView& view, const FramePlan& plan, FrameStats& stats);
    // Resolves and scales the offscreen target into the window's.
    void showOffscreenTarget(int width, int height, const RenderTarget& to);
    const GpuMesh& meshFor(const MeshRenderer& r);
    unsigned vaoOf(const MeshRenderer& r);
    unsigned textureFor(const std::string& name);
    void ensureTarget(int w, int h, const QualityProfile& q);
    void drawShadows(const Mat4& lightVP, int size, bool firstCamera, FrameStats& stats);
    void drawCasters(const std::vector<DrawItem>& casters, const Mat4& lightVP);
    // Marks the parts the moving casters' tile may shadow (their light-space box overlaps it).
    void markMovingReceivers(std::vector<DrawItem>& items, const Mat4& lightVP, int size) const;
    // Writes the pass block of a camera (scene_shaders.h) and binds the shadow maps it samples.
    void beginPass(const CameraView& view, const SunLight& sun, const RenderSettings& settings,
                   const Mat4& lightVP, bool shadows);
    // Which parts take the moving casters' shadow in a drawItems() pass: none of them (the opaque
    // pass: their pixels are drawn again after it, see drawMovingShadows()), those that may, or only
    // those, over the depth the opaque pass left.
    enum class MovingShadowPass { Skip, Include, Only };
    void drawItems(const std::vector<DrawItem>& items, bool shadows, MovingShadowPass moving,
                   FrameStats& stats);
    void drawItems(const DrawItem* first, const DrawItem* last, bool shadows, MovingShadowPass moving,
                   FrameStats& stats);
    // The pixels of `target` the moving casters' shadow can reach (empty: it reaches no part); false
    // when nothing bounds them (see widenByBoxOnScreen()).
    bool movingShadowReach(const CameraView& view, const SunLight& sun, int shadowSize, Vec2 drawSize,
                           ScreenRect target, ScreenRect& reach) const;
    // Draws again, with the moving casters' shadow, the opaque parts it may fall on, kept to `reach`:
    // a lookup for every pixel of a road or the ground costs a software rasteriser a sixth of a
    // frame, and the car's shadow covers a few.
    void drawMovingShadows(ScreenRect reach, FrameStats& stats);
    void drawSky(const RenderSettings& settings, const CameraView& view, const SunLight& sun);
    // The land ring of `sky` (sky_land.h), built when the sky changes; false when its look has none.
    bool landFor(const std::string& sky, const SkyLook& look);
    void drawLand(const RenderSettings& settings, const CameraView& view, FrameStats& stats);
    // The effects (scene_effects.cpp): water among the opaque parts, particles around the
    // transparent ones; both move with the game's clock.
    void drawWater(const RenderSettings& settings, FrameStats& stats);
    void drawParticles(bool marks, FrameStats& stats);

    std::unique_ptr<gl::ShaderVariants> lit_, depth_, sky_, water_, landShader_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::vector<DrawItem> waterItems_;
    bool particlesDrawn_ = false;
    std::vector<std::pair<Vec3, Vec3>> waterBounds_;  // world boxes of the water last drawn
    double effectsClock_ = 0.0;                       // the game time the effects were last drawn at
    unsigned skyVao_ = 0;
    // The land ring of the current sky (sky_land.h).
    struct Land {
        std::string sky;  // the sky it was built for
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indices = 0;
        std::vector<LandSector> sectors;
        ~Land();
    };
    std::unique_ptr<Land> land_;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<std::string, unsigned> textures_;
    std::unique_ptr<Target> target_;
    // The still casters' map, and the frame's map (a copy of it with the moving casters drawn over).
    std::unique_ptr<ShadowMap> stillShadows_, frameShadows_;
    // What the frame's map holds: the still map as it was drawn in `light`, but for the texels
    // the moving casters took.
    struct FrameCopy {
        bool valid = false;
        Mat4 light{0.f};
        TexelRect moved;
    } frameCopy_;
    ShadowCasterSplit casterSplit_;
    // The moving casters drawn on the CPU this frame (moving_shadows.h): the pass samples the still
    // map and their tile, and the frame's map is not used.
    MovingShadows movingShadows_;
    bool movingDrawn_ = false;
    // Frames drawn since the scene changed: the second one warms the shaders up (see planFrame()).
    int framesInScene_ = 0;
    SceneChangeTracker changes_;
    std::vector<const Camera*> cameras_;
    std::vector<DrawItem> items_, transparent_, casters_;
    // What every draw of the camera's pass shares, and the buffer the shaders read it from.
    PassBlock pass_;
    std::unique_ptr<gl::UniformBuffer> passBuffer_;
    unsigned shadowSampled_ = 0;  // the depth texture this pass samples
    float scaleShare_ = 1.f;
};

}  // namespace sl
