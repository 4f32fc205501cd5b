#pragma once
// Routes one pointer (a touch or the mouse) and the menu keys to the UI of the frame.
//
// A press goes to the topmost element under the pointer that takes pointers (buttons, sliders,
// scroll strips and visible images, which block what lies beneath them). A button clicks only when
// the pointer comes up over the same button; a horizontal drag that starts on a button inside a
// scroll strip becomes a drag of the strip. Keyboard or gamepad focus moves between pressable
// buttons in draw order and presses the focused one.
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_tree.h"

namespace sl {

class UiInputRouter {
public:
    // One frame of the pointer: where it is and whether it is held. `present` is false when there is
    // no pointer at all (a touch screen between touches): nothing is hovered then.
    void pointer(const std::vector<UiNode>& nodes, Vec2 position, bool held, bool present = true);
    // Whether pointer() with these values reads the UI: a press, a release or a hover does; holding
    // and having no pointer at all do not.
    bool pointerReadsUi(bool held, bool present) const { return held != held_ || (!held && present); }
    // Moves the focus to the next (+1) or previous (-1) pressable button, wrapping around.
    void moveFocus(const std::vector<UiNode>& nodes, int step);
    // Clicks the focused button, if it can be pressed.
    void pressFocused();
    void clearFocus() { focused_.reset(); }
    Button* focused() const { return focused_.get(); }
    bool hasFocus() const { return static_cast<bool>(focused_); }
    // The node drawn on top at `position` that takes pointers, or nullptr.
    static const UiNode* hit(const std::vector<UiNode>& nodes, Vec2 position);

private:
    void down(const std::vector<UiNode>& nodes, Vec2 position);
    void drag(Vec2 position);
    void up(const std::vector<UiNode>& nodes, Vec2 position);
    void setHover(Button* b);
    void dragSlider(Vec2 position);

    Ref<Button> pressed_, hovered_, focused_;
    Ref<Slider> slider_;
    Ref<ScrollStrip> strip_;
    Ref<ScrollStrip> pendingStrip_;  // the strip a pressed button sits in
    ScreenRect sliderRect_;
    float scale_ = 1.f;
    Vec2 downAt_{0.f}, last_{0.f};
    bool held_ = false;
};

}  // namespace sl
