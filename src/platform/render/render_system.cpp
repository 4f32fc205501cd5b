#include "platform/render/render_system.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/screenshot.h"
#include "platform/ui/ui_system.h"

namespace sl {
namespace {

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

bool sameBatch(const UiBatch& a, const UiBatch& b) {
    return a.vertices.size() == b.vertices.size() && a.indices.size() == b.indices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UiVertex)) == 0 &&
           std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(uint32_t)) == 0;
}

}  // namespace

RenderSystem::RenderSystem(Surface surface, UiSystem& ui) : surface_(std::move(surface)), ui_(ui) {}
RenderSystem::~RenderSystem() = default;

bool RenderSystem::init(std::string& error) {
    atlas_ = std::make_unique<UiAtlas>();
    atlas_->build();
    builder_ = std::make_unique<UiBatchBuilder>(*atlas_);
    return uiRenderer_.init(*atlas_, error) && scene_.init(error) && pictures_.init(error);
}

void RenderSystem::waitForDriver() {
    glFinish();
}

void RenderSystem::requestScreenshot(const std::string& path) {
    screenshotPath_ = path;
    screenshotError_.clear();
}

bool RenderSystem::sameAsShown(const Engine& engine, int w, int h) {
    uint64_t scene = sceneSignature(engine, static_cast<float>(w) / static_cast<float>(h));
    bool same = scene == shownScene_ && w == shownW_ && h == shownH_ && !overlayActive &&
                screenshotPath_.empty() && sameBatch(batch_, shown_);
    shownScene_ = scene;
    return same;
}

void RenderSystem::lateFrame(Engine& engine) {
    int w = surface_.width(), h = surface_.height();
    if (w <= 0 || h <= 0) return;
    auto t0 = std::chrono::steady_clock::now();
    collectUi(engine, Vec2(static_cast<float>(w), static_cast<float>(h)), nodes_);
    bool newPictures = pictures_.update(nodes_);
    builder_->build(nodes_, ui_.router().focused(), batch_);
    if (sameAsShown(engine, w, h) && !newPictures) return;

    stats_ = scene_.render(engine, w, h);
    timings_.sceneMs = msSince(t0);
    auto t1 = std::chrono::steady_clock::now();
    uiRenderer_.draw(batch_, w, h, pictures_.texture());
    if (overlay && overlayActive) overlay(engine);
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
    surface_.present();
    timings_.presentMs = msSince(t2);
    std::swap(shown_, batch_);
    shownW_ = w;
    shownH_ = h;
    ++framesDrawn_;
}

}  // namespace sl
