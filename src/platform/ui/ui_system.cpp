#include "platform/ui/ui_system.h"

#include "platform/engine/engine.h"

namespace sl {
namespace {

const std::vector<int> kMouseOnly{0};

}  // namespace

void UiSystem::beginFrame(Engine& engine) {
    collectUi(engine, screenSize, nodes_);
    const Input& in = engine.input();
    if (in.touchCount() > 0) {
        // Every finger on its own: one thumb on GAS, the other on a steering arrow.
        touchIds_.clear();
        for (const Touch& t : in.touches()) {
            bool held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            router_.pointer(nodes_, t.fingerId, t.position, held, held);
            touchIds_.push_back(t.fingerId);
        }
        router_.endPointersExcept(nodes_, touchIds_);
    } else {
        router_.endPointersExcept(nodes_, kMouseOnly);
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
