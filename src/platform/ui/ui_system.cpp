#include "platform/ui/ui_system.h"

#include "platform/engine/engine.h"

namespace sl {
namespace {

const std::vector<int> kMouseOnly{0};

}  // namespace

void UiSystem::beginFrame(Engine& engine) {
    const Input& in = engine.input();
    // Every finger is routed on its own (one thumb on GAS, the other on a steering arrow); without
    // touches, the mouse.
    touchIds_.clear();
    for (const Touch& t : in.touches()) touchIds_.push_back(t.fingerId);
    const std::vector<int>& present = in.touchCount() > 0 ? touchIds_ : kMouseOnly;
    bool mousePresent = !engine.config().headless;
    bool readsUi = router_.anyPointerHeldExcept(present);
    if (in.touchCount() > 0) {
        for (const Touch& t : in.touches()) {
            bool held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            readsUi = readsUi || router_.pointerReadsUi(t.fingerId, t.position, held, held);
        }
    } else {
        readsUi = readsUi || router_.pointerReadsUi(0, in.mousePosition(), in.mouseHeld(), mousePresent);
    }
    // The UI is laid out only in frames that look at it (a headless frame without touches or menu
    // keys does not), and then before anything is pressed, as the player saw it.
    bool focusKeys = in.GetKeyDown(Key::Tab) || in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::Down) ||
                     in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::Up) || focusSteps_ != 0 || focusPress_;
    nodes_.clear();
    if (focusKeys || readsUi) collectUi(engine, screen(), nodes_);
    router_.endPointersExcept(nodes_, present);
    if (in.touchCount() > 0) {
        for (const Touch& t : in.touches()) {
            bool held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            router_.pointer(nodes_, t.fingerId, t.position, held, held);
        }
    } else {
        router_.pointer(nodes_, 0, in.mousePosition(), in.mouseHeld(), mousePresent);
    }
    if (in.GetKeyDown(Key::Tab)) router_.moveFocus(nodes_, +1);
    if (router_.hasFocus()) {
        if (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::Down)) router_.moveFocus(nodes_, +1);
        if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::Up)) router_.moveFocus(nodes_, -1);
        if (in.GetKeyDown(Key::Enter)) router_.pressFocused();
    }
    if (focusSteps_ != 0) router_.moveFocus(nodes_, focusSteps_ > 0 ? +1 : -1);
    if (focusPress_) router_.hasFocus() ? router_.pressFocused() : router_.moveFocus(nodes_, +1);
    focusSteps_ = 0;
    focusPress_ = false;
}

bool uiTakesPointerAt(Engine& engine, Vec2 position) {
    const UiSystem* ui = engine.system<UiSystem>();
    return ui && UiInputRouter::hit(ui->nodes(), position) != nullptr;
}

Vec2 uiScreenSize(Engine& engine) {
    const UiSystem* ui = engine.system<UiSystem>();
    return ui ? ui->screenSize : Vec2(1280.f, 720.f);
}

}  // namespace sl
