#include "platform/ui/ui_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/touch_areas.h"

namespace sl {
namespace {

// Reference pixels a finger may move before a press on a strip's button turns into a drag.
constexpr float kDragThreshold = 14.f;

// The nearest enabled T from `o` upwards, so a press on an icon inside a button finds the button.
// Disabled ones are passed over and the search goes on.
template <class T>
T* inSelfOrParents(GameObject* o) {
    for (; o; o = o->parent())
        if (T* t = o->get<T>(); t && t->enabled()) return t;
    return nullptr;
}

ScreenRect drawnRect(const std::vector<UiNode>& nodes, const GameObject& o) {
    ScreenRect r;
    for (const UiNode& m : nodes)
        if (m.object == &o) r = m.rect;
    return r;
}

}  // namespace

const UiNode* UiInputRouter::hit(const std::vector<UiNode>& nodes, Vec2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->hit.contains(p) || (it->clipped && !it->clip.contains(p))) continue;
        if (it->object->get<Canvas>()) continue;
        if (takesPointer(*it->object)) return &*it;
    }
    return nullptr;
}

// Finds or adds the entry for `id`. The reference is good until pointers_ next grows or shrinks.
UiInputRouter::PointerState& UiInputRouter::state(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back(PointerState{});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiInputRouter::pointer(const std::vector<UiNode>& nodes, int id, Vec2 position, bool held,
                            bool present) {
    PointerState& s = state(id);
    bool first = &s == &pointers_.front();
    if (held && !s.held) {
        focused_.reset();
        down(s, nodes, position);
        if (first && s.pressed) setHover(s.pressed.get());
    } else if (held && s.held) {
        drag(s, nodes, position);
    } else if (!held && s.held) {
        up(s, nodes, position);
    }
    s.held = held;
    s.last = position;
    if (held) return;
    if (first) {
        Button* over = nullptr;
        if (present)
            if (const UiNode* n = hit(nodes, position)) over = inSelfOrParents<Button>(n->object);
        setHover(over && over->pressable() ? over : nullptr);
    }
    // A lifted finger is forgotten; the mouse (0) stays, for its hover.
    if (id != 0) pointers_.erase(pointers_.begin() + (&s - pointers_.data()));
}

bool UiInputRouter::pointerReadsUi(int id, Vec2 position, bool held, bool present) const {
    for (const PointerState& p : pointers_)
        if (p.id == id)
            return held != p.held || (!held && present && &p == &pointers_.front()) ||
                   (held && p.sliding && position != p.last);
    return held || (present && pointers_.empty());
}

bool UiInputRouter::anyPointerHeldExcept(const std::vector<int>& present) const {
    for (const PointerState& p : pointers_)
        if (p.held && std::find(present.begin(), present.end(), p.id) == present.end()) return true;
    return false;
}

void UiInputRouter::endPointersExcept(const std::vector<UiNode>& nodes, const std::vector<int>& present) {
    for (size_t i = 0; i < pointers_.size(); ++i) {
        PointerState& s = pointers_[i];
        if (!s.held || std::find(present.begin(), present.end(), s.id) != present.end()) continue;
        pointer(nodes, s.id, s.last, false, false);
        // pointer() erased the finger's entry, so this index now holds the next one. The mouse
        // keeps its entry but is no longer held, so the second visit skips it. At index 0 the
        // unsigned wrap is undone by ++i.
        --i;
    }
}

void UiInputRouter::down(PointerState& s, const std::vector<UiNode>& nodes, Vec2 p) {
    s.downAt = p;
    const UiNode* n = hit(nodes, p);
    if (!n) return;
    s.scale = n->scale;
    if (PickArea* area = inSelfOrParents<PickArea>(n->object); area && area->isActiveAndEnabled()) {
        s.pick = area;
        s.sliderRect = drawnRect(nodes, area->gameObject());
        pickAt(s, p);
        return;
    }
    if (Slider* sl = inSelfOrParents<Slider>(n->object); sl && sl->isActiveAndEnabled()) {
        s.slider = sl;
        s.sliderRect = drawnRect(nodes, sl->gameObject());
        dragSlider(s, p);
        return;
    }
    Button* b = inSelfOrParents<Button>(n->object);
    ScrollStrip* strip = inSelfOrParents<ScrollStrip>(n->object);
    if (b) {
        if (!b->pressable()) return;
        s.pressed = b;
        s.pendingStrip = strip;
        s.sliding = b->holdFollowsFinger;
        b->pointerDown();
        return;
    }
    if (strip && strip->isActiveAndEnabled()) s.strip = strip;
}

void UiInputRouter::drag(PointerState& s, const std::vector<UiNode>& nodes, Vec2 p) {
    float dx = p.x - s.last.x;
    if (s.sliding) {
        if (p != s.last) slideHold(s, nodes, p);  // the UI is laid out only for a finger that moved
        return;
    }
    if (s.slider) {
        dragSlider(s, p);
        return;
    }
    if (s.pick) {
        pickAt(s, p);
        return;
    }
    if (s.pressed && s.pendingStrip && std::fabs(p.x - s.downAt.x) > kDragThreshold * s.scale) {
        s.pressed->pointerUp(false);
        s.pressed.reset();
        s.strip = s.pendingStrip;
        s.pendingStrip.reset();
        dx = p.x - s.downAt.x;
    }
    if (s.strip && s.scale > 0.f) s.strip->scrollTo(s.strip->anchoredX + dx / s.scale);
}

// The thumb on the arrows: the hold control under the finger is the one held. One that another
// finger already holds stays with that finger.
void UiInputRouter::slideHold(PointerState& s, const std::vector<UiNode>& nodes, Vec2 p) {
    Button* over = nullptr;
    if (const UiNode* n = hit(nodes, p))
        if (Button* b = inSelfOrParents<Button>(n->object); b && b->holdFollowsFinger && b->pressable())
            over = b;
    if (over == s.pressed.get()) return;
    if (Button* old = s.pressed.get()) old->pointerUp(false);
    s.pressed.reset();
    if (!over || over->pressed()) return;
    s.pressed = over;
    over->pointerDown();
}

void UiInputRouter::up(PointerState& s, const std::vector<UiNode>& nodes, Vec2 p) {
    if (Button* b = s.pressed.get()) {
        s.pressed.reset();
        const UiNode* n = hit(nodes, p);
        bool over = n && inSelfOrParents<Button>(n->object) == b;
        b->pointerUp(over);
    }
    s.slider.reset();
    s.pick.reset();
    s.strip.reset();
    s.pendingStrip.reset();
    s.sliding = false;
}

void UiInputRouter::dragSlider(PointerState& s, Vec2 p) {
    float w = s.sliderRect.size().x;
    if (w <= 0.f) return;
    // For a rect from x = 100 to 300, a pointer at 250 gives t = 0.75, which on a range of 0 to 10
    // sets 7.5. Beyond the ends the value stays at the limit.
    float t = std::clamp((p.x - s.sliderRect.min.x) / w, 0.f, 1.f);
    s.slider->setValue(s.slider->minValue + (s.slider->maxValue - s.slider->minValue) * t);
}

void UiInputRouter::pickAt(PointerState& s, Vec2 p) {
    Vec2 size = s.sliderRect.size();
    if (size.x <= 0.f || size.y <= 0.f) return;
    Vec2 at{(p.x - s.sliderRect.min.x) / size.x, (s.sliderRect.max.y - p.y) / size.y};
    s.pick->onPick.raise(glm::clamp(at, Vec2(0.f), Vec2(1.f)));
}

void UiInputRouter::setHover(Button* b) {
    if (hovered_.get() == b) return;
    if (Button* old = hovered_.get()) old->hovered = false;
    hovered_ = b;
    if (b) b->hovered = true;
}

void UiInputRouter::moveFocus(const std::vector<UiNode>& nodes, int step) {
    std::vector<Button*> buttons;
    int topCanvas = -1;
    for (const UiNode& n : nodes)
        if (Button* b = n.object->get<Button>(); b && b->pressable())
            topCanvas = std::max(topCanvas, n.canvas);
    // Only the topmost canvas with buttons is navigated: a popup's buttons, not the menu beneath.
    for (const UiNode& n : nodes)
        if (Button* b = n.object->get<Button>(); b && b->pressable() && n.canvas == topCanvas)
            buttons.push_back(b);
    if (buttons.empty()) {
        focused_.reset();
        return;
    }
    auto it = std::find(buttons.begin(), buttons.end(), focused_.get());
    int count = static_cast<int>(buttons.size());
    // With nothing focused, or the focused button gone from the list, forward starts at the first
    // and back at the last. Adding count keeps the remainder positive: of 3 buttons, -1 from index
    // 0 gives (-1 + 3) % 3 = 2.
    int index = it == buttons.end()
                    ? (step > 0 ? 0 : count - 1)
                    : ((static_cast<int>(it - buttons.begin()) + step) % count + count) % count;
    focused_ = buttons[static_cast<size_t>(index)];
}

void UiInputRouter::pressFocused() {
    // Checked again here, as the button may have stopped being pressable since it got the focus.
    if (Button* b = focused_.get(); b && b->pressable()) b->click();
}

}  // namespace sl
