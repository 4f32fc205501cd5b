#include "platform/render/render_system.h"

#include <GLES3/gl3.h>

#include <chrono>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/gl/gl_state.h"
#include "platform/render/screenshot.h"
#include "platform/ui/ui_system.h"

namespace sl {
namespace {

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

// The last frame (3D and UI) in a framebuffer of its own, copied to the window when shown.
struct RenderSystem::KeptFrame {
    int width = 0, height = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    bool valid = false;  // holds the whole of the last frame shown
    KeptFrame(int w, int h) : width(w), height(h) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteFramebuffers(1, &fbo);
            fbo = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~KeptFrame() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
    void show() const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

RenderSystem::RenderSystem(Surface surface, UiSystem& ui) : surface_(std::move(surface)), ui_(ui) {}
RenderSystem::~RenderSystem() {
    kept_.reset();
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
}

bool RenderSystem::init(std::string& error, std::unique_ptr<UiAtlas> built) {
    atlas_ = std::move(built);
    if (!atlas_) {
        atlas_ = std::make_unique<UiAtlas>();
        atlas_->build();
    }
    builder_ = std::make_unique<UiBatchBuilder>(*atlas_);
    const bool started = startGpu(*atlas_, error);
    // The texture is the one copy the UI needs; the metrics stay for laying text out.
    atlas_->releasePixels();
    return started;
}

bool RenderSystem::startGpu(const UiAtlas& pixels, std::string& error) {
    auto gpu = std::make_unique<Gpu>();
    if (!gpu->ui.init(pixels, error) || !gpu->scene.init(error) || !gpu->pictures.init(error)) return false;
    gpu_ = std::move(gpu);
    return true;
}

void RenderSystem::sceneLoaded(Engine&) {
    if (gpu_) gpu_->scene.collectMeshes();
}

void RenderSystem::gpuLost() {
    if (!gpu_) return;
    kept_.reset();
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    frameFence_ = nullptr;
    gpu_.reset();
    gl::glState().forget();
    for (auto& [lost, restored] : gpuListeners_) lost();
}

bool RenderSystem::gpuRestored(std::string& error) {
    if (gpu_) return true;
    // The atlas's pixels were let go once uploaded; the same fonts paint the same atlas again.
    UiAtlas repainted;
    repainted.build();
    // A new context starts from GL's defaults, whatever the state cache last set.
    gl::glState().forget();
    if (!startGpu(repainted, error)) return false;
    gpu_->scene.warmUpNextFrame();
    for (auto& [lost, restored] : gpuListeners_) restored();
    gl::glState().forget();  // the listeners make their objects past the cache
    // Nothing on screen can be trusted: the next frame is drawn whole.
    shownUi_ = 0;
    shownW_ = shownH_ = 0;
    framesNotKept_ = partialFrames_ = 0;
    return true;
}

QualityProfile RenderSystem::sceneQuality(const Engine& engine) const {
    return qualityProfile(const_cast<Engine&>(engine).renderSettings().qualityLevel, sceneScale_);
}

void RenderSystem::onGpuLoss(std::function<void()> lost, std::function<void()> restored) {
    gpuListeners_.emplace_back(std::move(lost), std::move(restored));
}

void RenderSystem::waitForDriver() {
    glFinish();
}

void RenderSystem::waitForPreviousFrame() {
    if (!frameFence_) return;
    auto fence = static_cast<GLsync>(frameFence_);
    // Bounded, so a lost GPU cannot hang the game; a frame that long is dropped from the wait.
    constexpr GLuint64 kStepNs = 100'000'000;
    for (int i = 0; i < 10; ++i)
        if (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kStepNs) != GL_TIMEOUT_EXPIRED) break;
    glDeleteSync(fence);
    frameFence_ = nullptr;
}

void RenderSystem::requestScreenshot(const std::string& path) {
    screenshotPath_ = path;
    screenshotError_.clear();
}

void RenderSystem::keepFrames(bool keep, int w, int h) {
    if (!keep) {
        if (kept_) kept_->valid = false;
        // A moving camera for a second: the kept frame's memory goes back.
        if (++framesNotKept_ > 60) kept_.reset();
        return;
    }
    framesNotKept_ = 0;
    if (!kept_ || kept_->width != w || kept_->height != h) kept_ = std::make_unique<KeptFrame>(w, h);
}

void RenderSystem::lateFrame(Engine& engine) {
    int w = surface_.width(), h = surface_.height();
    if (w <= 0 || h <= 0 || !gpu_) return;
    SceneRenderer& scene = gpu_->scene;
    scene.setScaleShare(sceneScale_);
    auto t0 = std::chrono::steady_clock::now();
    UiScreen screen = ui_.screen();
    screen.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    collectUi(engine, screen, nodes_);
    const bool newPictures = gpu_->pictures.update(nodes_);
    builder_->build(nodes_, ui_.router().focused(), batch_);
    const SceneChange change = scene.changesSinceLastLook(engine, w, h);
    const bool sameUi = batch_.fingerprint == shownUi_ && w == shownW_ && h == shownH_ && !newPictures;
    if (change.kind == SceneChange::Kind::None && sameUi && !overlayActive && screenshotPath_.empty()) return;

    // Still cameras: the frame is kept, so that a change in a part of it redraws only that part.
    keepFrames(change.kind != SceneChange::Kind::All && !overlayActive && scene.drawsDirect(engine), w, h);
    const bool keeping = kept_ && kept_->fbo && framesNotKept_ == 0;
    RenderTarget target;
    target.framebuffer = keeping ? kept_->fbo : 0;
    target.scissored = keeping && kept_->valid && sameUi && change.kind == SceneChange::Kind::Area;
    target.area = change.area;
    partialFrames_ = target.scissored ? partialFrames_ + 1 : 0;
    stats_ = scene.render(engine, w, h, target);
    timings_.sceneMs = msSince(t0);
    auto t1 = std::chrono::steady_clock::now();
    if (target.scissored) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(target.area.min.x), static_cast<GLint>(target.area.min.y),
                  static_cast<GLsizei>(target.area.size().x), static_cast<GLsizei>(target.area.size().y));
    }
    gpu_->ui.draw(batch_, w, h, gpu_->pictures.texture());
    glDisable(GL_SCISSOR_TEST);
    if (keeping) {
        kept_->show();
        kept_->valid = true;
    }
    if (overlay && overlayActive) {
        overlay(engine);
        // The overlay draws with GL calls of its own, past the renderers' state cache.
        gl::glState().forget();
    }
    timings_.uiMs = msSince(t1);
    if (!screenshotPath_.empty()) {
        std::string path = std::move(screenshotPath_);
        screenshotPath_.clear();
        if (writePng(path, w, h, readFramebuffer(w, h), screenshotError_))
            ++screenshotsWritten_;
        else
            log::error(screenshotError_);
    }
    auto t2 = std::chrono::steady_clock::now();
    // This frame was built while the last one was drawn; it is handed over once that one is done.
    waitForPreviousFrame();
    surface_.present();
    if (surface_.pacing == FramePacing::OneFrameInFlight)
        frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    timings_.presentMs = msSince(t2);
    shownUi_ = batch_.fingerprint;
    shownW_ = w;
    shownH_ = h;
    ++framesDrawn_;
}

}  // namespace sl
