#include "platform/ui/ui_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

namespace sl {
namespace {

// Reference pixels a finger may move before a press on a strip's button turns into a drag.
constexpr float kDragThreshold = 14.f;

bool takesPointer(const GameObject& o) {
    if (o.get<Button>() || o.get<Slider>() || o.get<ScrollStrip>()) return true;
    const Image* img = o.get<Image>();
    return img && img->enabled() && img->raycastTarget && img->color.a > 0.f;
}

template <class T>
T* inSelfOrParents(GameObject* o) {
    for (; o; o = o->parent())
        if (T* t = o->get<T>(); t && t->enabled()) return t;
    return nullptr;
}

void clampStrip(ScrollStrip& s) {
    float lowest = std::min(0.f, -(s.contentWidth - s.viewWidth));
    s.anchoredX = std::clamp(s.anchoredX, lowest, 0.f);
}

}  // namespace

const UiNode* UiInputRouter::hit(const std::vector<UiNode>& nodes, Vec2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->rect.contains(p) || (it->clipped && !it->clip.contains(p))) continue;
        if (it->object->get<Canvas>()) continue;
        if (takesPointer(*it->object)) return &*it;
    }
    return nullptr;
}

void UiInputRouter::pointer(const std::vector<UiNode>& nodes, Vec2 position, bool held, bool present) {
    if (held && !held_) {
        down(nodes, position);
    } else if (held && held_) {
        drag(position);
    } else if (!held && held_) {
        up(nodes, position);
    }
    held_ = held;
    last_ = position;
    if (held) return;
    Button* over = nullptr;
    if (present)
        if (const UiNode* n = hit(nodes, position)) over = inSelfOrParents<Button>(n->object);
    setHover(over && over->pressable() ? over : nullptr);
}

void UiInputRouter::down(const std::vector<UiNode>& nodes, Vec2 p) {
    downAt_ = p;
    focused_.reset();
    const UiNode* n = hit(nodes, p);
    if (!n) return;
    scale_ = n->scale;
    if (Slider* s = inSelfOrParents<Slider>(n->object); s && s->isActiveAndEnabled()) {
        slider_ = s;
        for (const UiNode& m : nodes)
            if (m.object == &s->gameObject()) sliderRect_ = m.rect;
        dragSlider(p);
        return;
    }
    Button* b = inSelfOrParents<Button>(n->object);
    ScrollStrip* strip = inSelfOrParents<ScrollStrip>(n->object);
    if (b) {
        if (!b->pressable()) return;
        pressed_ = b;
        pendingStrip_ = strip;
        setHover(b);
        b->pointerDown();
        return;
    }
    if (strip && strip->isActiveAndEnabled()) strip_ = strip;
}

void UiInputRouter::drag(Vec2 p) {
    float dx = p.x - last_.x;
    if (slider_) {
        dragSlider(p);
        return;
    }
    if (pressed_ && pendingStrip_ && std::fabs(p.x - downAt_.x) > kDragThreshold * scale_) {
        pressed_->pointerUp(false);
        pressed_.reset();
        strip_ = pendingStrip_;
        pendingStrip_.reset();
        dx = p.x - downAt_.x;
    }
    if (strip_ && scale_ > 0.f) {
        strip_->anchoredX += dx / scale_;
        clampStrip(*strip_);
    }
}

void UiInputRouter::up(const std::vector<UiNode>& nodes, Vec2 p) {
    if (Button* b = pressed_.get()) {
        pressed_.reset();
        const UiNode* n = hit(nodes, p);
        bool over = n && inSelfOrParents<Button>(n->object) == b;
        b->pointerUp(over);
    }
    slider_.reset();
    strip_.reset();
    pendingStrip_.reset();
}

void UiInputRouter::dragSlider(Vec2 p) {
    float w = sliderRect_.size().x;
    if (w <= 0.f) return;
    float t = std::clamp((p.x - sliderRect_.min.x) / w, 0.f, 1.f);
    slider_->setValue(slider_->minValue + (slider_->maxValue - slider_->minValue) * t);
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
        if (Button* b = n.object->get<Button>(); b && b->pressable()) topCanvas = std::max(topCanvas, n.canvas);
    // Only the topmost canvas with buttons is navigated: a popup's buttons, not the menu beneath.
    for (const UiNode& n : nodes)
        if (Button* b = n.object->get<Button>(); b && b->pressable() && n.canvas == topCanvas) buttons.push_back(b);
    if (buttons.empty()) {
        focused_.reset();
        return;
    }
    auto it = std::find(buttons.begin(), buttons.end(), focused_.get());
    int count = static_cast<int>(buttons.size());
    int index = it == buttons.end() ? (step > 0 ? 0 : count - 1)
                                    : ((static_cast<int>(it - buttons.begin()) + step) % count + count) % count;
    focused_ = buttons[static_cast<size_t>(index)];
}

void UiInputRouter::pressFocused() {
    if (Button* b = focused_.get(); b && b->pressable()) b->click();
}

}  // namespace sl
