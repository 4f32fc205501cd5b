#pragma once
// Draws every frame at the end of the engine's frame: the 3D scene of the active cameras, then the
// canvases, then the developer overlay; presents it, and writes requested screenshots from it.
// A frame that would look exactly like the one on screen (no change in the scene, the same UI) is
// not drawn again, so a still menu costs next to nothing. While the cameras stand still the frame is
// kept in a framebuffer of its own and copied to the window; a change in a part of the scene (a car
// turning on its stand) then redraws only that part of the kept frame.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/render/frame_pacing.h"
#include "platform/render/model_pictures.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/ui_batch.h"

namespace sl {

class UiSystem;

struct RenderTimings {
    double sceneMs = 0, uiMs = 0, presentMs = 0;
};

class RenderSystem : public EngineSystem {
public:
    struct Surface {
        std::function<int()> width, height;
        std::function<void()> present;
        FramePacing pacing = targetFramePacing();
    };
    RenderSystem(Surface surface, UiSystem& ui);
    ~RenderSystem() override;

    // Needs the window's GL context current. `built`: the UI atlas, already built elsewhere (on a
    // thread while the window opened); without it, it is built here.
    bool init(std::string& error, std::unique_ptr<UiAtlas> built = nullptr);
    void lateFrame(Engine& engine) override;
    void sceneLoaded(Engine&) override;

    // The GL context is gone (a browser drops it when it needs the GPU back): every GL object of the
    // renderer is let go, and no frame is drawn until gpuRestored().
    void gpuLost();
    // A fresh context is current: every GL object is made again from what the CPU keeps (meshes,
    // generated textures, the UI atlas rebuilt, the car pictures redrawn) and the next frame is drawn
    // whole. False with `error` when the renderer cannot start again (drawing stays off).
    bool gpuRestored(std::string& error);
    bool gpuAvailable() const { return gpu_ != nullptr; }
    // The share of the quality's render scale the 3D scene is drawn at (the UI stays at full size).
    void setSceneScale(float share) { sceneScale_ = share; }
    // What the next frame of the 3D scene is drawn with (the quality level's profile, scaled).
    QualityProfile sceneQuality(const Engine& engine) const;
    // For GL objects owned outside the renderer (the developer overlay): `lost` runs in gpuLost(),
    // `restored` once the renderer's own objects are made again.
    void onGpuLoss(std::function<void()> lost, std::function<void()> restored);

    // The next rendered frame is written to `path`; the outcome is read with screenshotResult().
    void requestScreenshot(const std::string& path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    // Empty when the last screenshot was written, else why not.
    const std::string& screenshotError() const { return screenshotError_; }
    size_t screenshotsWritten() const { return screenshotsWritten_; }

    // Called after the UI is drawn and before presenting (the developer overlay).
    std::function<void(Engine&)> overlay;
    bool overlayActive = false;

    // Waits until the driver has finished every frame handed to it (benchmarks time whole frames).
    void waitForDriver();
    const FrameStats& lastStats() const { return stats_; }
    const RenderTimings& timings() const { return timings_; }
    size_t framesDrawn() const { return framesDrawn_; }
    // True while the frames drawn are only a part of a still view redrawn (a car turning on its
    // stand): a runner may hold a lower idle rate then, the moving part still moving.
    bool onlyAPartMoves() const { return partialFrames_ >= 2; }
    const UiAtlas& atlas() const { return *atlas_; }

private:
    struct KeptFrame;
    // Everything the renderer holds on the GPU, made together and let go together.
    struct Gpu {
        UiRenderer ui;
        ModelPictureRenderer pictures;
        SceneRenderer scene;
    };
    // Makes the GPU's part, the UI texture from `pixels`.
    bool startGpu(const UiAtlas& pixels, std::string& error);
    void waitForPreviousFrame();
    void keepFrames(bool keep, int w, int h);

    Surface surface_;
    UiSystem& ui_;
    std::unique_ptr<UiAtlas> atlas_;
    std::unique_ptr<UiBatchBuilder> builder_;
    std::unique_ptr<Gpu> gpu_;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> gpuListeners_;
    std::vector<UiNode> nodes_;
    UiBatch batch_;
    uint64_t shownUi_ = 0;
    int shownW_ = 0, shownH_ = 0;
    std::unique_ptr<KeptFrame> kept_;
    int framesNotKept_ = 0;
    int partialFrames_ = 0;  // drawn one after another, each a part of the kept frame
    std::string screenshotPath_, screenshotError_;
    size_t screenshotsWritten_ = 0, framesDrawn_ = 0;
    float sceneScale_ = 1.f;
    void* frameFence_ = nullptr;  // GLsync of the last presented frame
    FrameStats stats_;
    RenderTimings timings_;
};

}  // namespace sl
