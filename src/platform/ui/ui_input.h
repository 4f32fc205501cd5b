#pragma once
// Routes the pointers (every finger on a touch screen, and the mouse) and the menu keys to the UI of
// the frame. Each pointer is routed on its own, so one thumb can hold GAS while the other steers.
//
// A press goes to the topmost element under the pointer that takes pointers (buttons, sliders,
// scroll strips and visible images, which block what lies beneath them), buttons and sliders over
// their touch areas (touch_areas.h). A pick area takes the presses of everything in it and follows
// the pointer while it is held. A button clicks only when
// the pointer comes up over the same button; a horizontal drag that starts on a button inside a
// scroll strip becomes a drag of the strip. A finger that came down on a hold control (a button
// whose hold follows the finger) holds whichever such button it is over as it slides, and none
// while it is over none. Keyboard or gamepad focus moves between pressable buttons in draw order
// and presses the focused one.
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/pick_area.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_tree.h"

namespace sl {

class UiInputRouter {
public:
    // One frame of pointer `id` (a finger, or 0 for the mouse): where it is and whether it is held.
    // `present` is false when there is no pointer at all (a touch screen between touches): nothing is
    // hovered then. Only the first pointer moves the hover.
    void pointer(const std::vector<UiNode>& nodes, int id, Vec2 position, bool held, bool present = true);
    void pointer(const std::vector<UiNode>& nodes, Vec2 position, bool held, bool present = true) {
        pointer(nodes, 0, position, held, present);
    }
    // Pointers routed before but not this frame are lifted where they were last (a finger that left
    // without its lift being seen).
    void endPointersExcept(const std::vector<UiNode>& nodes, const std::vector<int>& present);
    // Whether pointer() with these values reads the UI: a press, a release, a hover or a hold control
    // slid to a new place does; holding still and having no pointer at all do not.
    bool pointerReadsUi(int id, Vec2 position, bool held, bool present) const;
    // Whether a held pointer is missing from `present` (endPointersExcept will lift it).
    bool anyPointerHeldExcept(const std::vector<int>& present) const;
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
    // What one pointer holds between its down and its up.
    struct PointerState {
        int id = 0;
        Ref<Button> pressed;
        Ref<Slider> slider;
        Ref<PickArea> pick;
        Ref<ScrollStrip> strip;
        Ref<ScrollStrip> pendingStrip;  // the strip a pressed button sits in
        ScreenRect sliderRect;          // of the slider or the pick area
        float scale = 1.f;
        Vec2 downAt{0.f}, last{0.f};
        bool held = false;
        bool sliding = false;  // came down on a hold control: the hold follows the finger
    };
    PointerState& state(int id);
    static void down(PointerState& s, const std::vector<UiNode>& nodes, Vec2 position);
    static void drag(PointerState& s, const std::vector<UiNode>& nodes, Vec2 position);
    static void slideHold(PointerState& s, const std::vector<UiNode>& nodes, Vec2 position);
    static void up(PointerState& s, const std::vector<UiNode>& nodes, Vec2 position);
    static void dragSlider(PointerState& s, Vec2 position);
    static void pickAt(PointerState& s, Vec2 position);
    void setHover(Button* b);

    std::vector<PointerState> pointers_;  // in the order they first came
    Ref<Button> hovered_, focused_;
};

}  // namespace sl
