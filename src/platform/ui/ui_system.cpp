#include "platform/ui/ui_system.h"

#include "platform/engine/engine.h"

namespace sl {

void UiSystem::beginFrame(Engine& engine) {
    const Input& in = engine.input();
    Vec2 position = in.mousePosition();
    bool held = in.mouseHeld(), present = !engine.config().headless;
    if (in.touchCount() > 0) {
        const Touch& t = in.GetTouch(0);
        position = t.position;
        held = present = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    // The UI is laid out only in frames that look at it (a headless frame without touches or menu
    // keys does not), and then before anything is pressed, as the player saw it.
    bool focusKeys = in.GetKeyDown(Key::Tab) || in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::Down) ||
                     in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::Up) || focusSteps_ != 0 || focusPress_;
    nodes_.clear();
    if (focusKeys || router_.pointerReadsUi(held, present)) collectUi(engine, screenSize, nodes_);
    router_.pointer(nodes_, position, held, present);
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

}  // namespace sl
