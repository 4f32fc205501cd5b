#include "platform/render/render_system.h"

#include <GLES3/gl3.h>

#include <chrono>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/screenshot.h"
#include "platform/ui/ui_system.h"

namespace sl {
namespace {

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

RenderSystem::RenderSystem(Surface surface, UiSystem& ui) : surface_(std::move(surface)), ui_(ui) {}
RenderSystem::~RenderSystem() {
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
}

bool RenderSystem::init(std::string& error) {
    atlas_ = std::make_unique<UiAtlas>();
    atlas_->build();
    builder_ = std::make_unique<UiBatchBuilder>(*atlas_);
    if (!uiRenderer_.init(*atlas_, error)) return false;
    // The texture is the one copy the UI needs; the metrics stay for laying text out.
    atlas_->releasePixels();
    return scene_.init(error);
}

void RenderSystem::waitForDriver() { glFinish(); }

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

bool RenderSystem::sameAsShown(const Engine& engine, int w, int h) {
    uint64_t scene = sceneSignature(engine, static_cast<float>(w) / static_cast<float>(h));
    bool same = scene == shownScene_ && w == shownW_ && h == shownH_ && !overlayActive &&
                screenshotPath_.empty() && batch_.fingerprint == shownUi_;
    shownScene_ = scene;
    return same;
}

void RenderSystem::lateFrame(Engine& engine) {
    int w = surface_.width(), h = surface_.height();
    if (w <= 0 || h <= 0) return;
    auto t0 = std::chrono::steady_clock::now();
    collectUi(engine, Vec2(static_cast<float>(w), static_cast<float>(h)), nodes_);
    builder_->build(nodes_, ui_.router().focused(), batch_);
    if (sameAsShown(engine, w, h)) return;
    waitForPreviousFrame();

    stats_ = scene_.render(engine, w, h);
    timings_.sceneMs = msSince(t0);
    auto t1 = std::chrono::steady_clock::now();
    uiRenderer_.draw(batch_, w, h);
    if (overlay && overlayActive) overlay(engine);
    timings_.uiMs = msSince(t1);
    if (!screenshotPath_.empty()) {
        std::string path = std::move(screenshotPath_);
        screenshotPath_.clear();
        if (writePng(path, w, h, readFramebuffer(w, h), screenshotError_)) ++screenshotsWritten_;
        else log::error(screenshotError_);
    }
    auto t2 = std::chrono::steady_clock::now();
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
