#include "app/setup_render.h"

#include <filesystem>

#include "app/automation/script_driver.h"
#include "platform/audio/audio_system.h"
#include "platform/device/dev_overlay.h"
#include "platform/device/screen_awake.h"
#include "platform/device/sdl_device_backend.h"
#include "platform/device/window.h"
#include "platform/engine/log.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace sl {

void installRender(EngineHost& engine, const AppOptions& options) {
    Window* window = nullptr;
    if (!options.headless) {
        std::string error;
        WindowOptions wo;
        wo.width = options.windowWidth;
        wo.height = options.windowHeight;
        if (auto w = Window::open(wo, error)) {
            window = &engine.addSystem(std::move(w));
            engine.device().setBackend(std::make_unique<SdlDeviceBackend>());
        } else {
            log::error(error);
        }
    }
    UiSystem& ui = engine.addSystem(std::make_unique<UiSystem>());
    if (window) {
        window->setUi(&ui);
        engine.addSystem(std::make_unique<ScreenAwake>());
        installFrameProbe(engine);
    }
}

AheadOfTheWindow startAheadOfTheWindow(const AppOptions& options) {
    AheadOfTheWindow ahead;
    if (options.headless || !options.workerThreads) return ahead;
    ahead.atlas = std::async(std::launch::async, [] {
        auto atlas = std::make_unique<UiAtlas>();
        atlas->build();
        return atlas;
    });
    ahead.textures = std::async(std::launch::async, [] { makeTexturesAhead(kSceneTextureSize); });
    return ahead;
}

void installRenderOutput(EngineHost& engine, const AppOptions& options, AheadOfTheWindow ahead) {
    if (ahead.textures.valid()) ahead.textures.wait();
    std::unique_ptr<UiAtlas> atlas = ahead.atlas.valid() ? ahead.atlas.get() : nullptr;
    if (options.headless) return;
    Window* window = engine.system<Window>();
    if (!window) return;
    RenderSystem::Surface surface{[window] { return window->drawableWidth(); },
                                  [window] { return window->drawableHeight(); },
                                  [window] { window->swap(); }};
    auto render = std::make_unique<RenderSystem>(std::move(surface), *engine.system<UiSystem>());
    std::string error;
    if (!render->init(error, std::move(atlas))) {
        log::error("the renderer cannot start: ", error);
        return;
    }
    RenderSystem& rs = engine.addSystem(std::move(render));
    installDevOverlay(engine, *window, rs);
    engine.addSystem(AudioSystem::open(options.workerThreads));
}

void addRenderCommands(ScriptDriver& driver) {
    using R = ScriptDriver::Result;
    // What a browser's lost WebGL context does to the renderer: its GL objects go, and come back.
    driver.addCommand("gpu", [](ScriptDriver& d, const ScriptDriver::Line& l) {
        RenderSystem* rs = d.engine().system<RenderSystem>();
        if (!rs) return R::fail("gpu needs the renderer: run without --headless");
        if (l.rest == "lost") {
            rs->gpuLost();
            return R::pass();
        }
        if (l.rest != "restored") return R::fail("gpu lost|restored");
        std::string error;
        return rs->gpuRestored(error) ? R::pass() : R::fail("the renderer cannot start again: " + error);
    });
    driver.addCommand("screenshot", [](ScriptDriver& d, const ScriptDriver::Line& l) {
        RenderSystem* rs = d.engine().system<RenderSystem>();
        if (!rs)
            return R::fail(
                "screenshots need the renderer: run without --headless (SDL_VIDEODRIVER=offscreen works)");
        if (l.rest.empty()) return R::fail("screenshot needs FILE");
        std::string path = l.rest;
        rs->requestScreenshot(path);
        size_t before = rs->screenshotsWritten();
        d.waitFrames(1, [rs, before, path] {
            if (rs->screenshotsWritten() > before) return R::pass();
            return R::fail(rs->screenshotError().empty() ? "no frame was drawn for " + path
                                                         : rs->screenshotError());
        });
        return R::pass();
    });
}

}  // namespace sl
