#include "platform/ui/ui_system.h"

#include "platform/engine/engine.h"

namespace sl {

void UiSystem::beginFrame(Engine& engine) {
    collectUi(engine, screenSize, nodes_);
    const Input& in = engine.input();
    if (in.touchCount() > 0) {
        const Touch& t = in.GetTouch(0);
        bool held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        router_.pointer(nodes_, t.position, held, held);
    } else {
        router_.pointer(nodes_, in.mousePosition(), in.mouseHeld(), engine.config().headless ? false : true);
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

}  // namespace sl
