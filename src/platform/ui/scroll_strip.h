#pragma once
#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace sl {

// A horizontally scrolling strip: its content (the children of this object) is shifted by
// `anchoredX` reference pixels; dragging changes it within [-(contentWidth - viewWidth), 0].
class ScrollStrip final : public Component {
public:
    float anchoredX = 0.f;
    float contentWidth = 0.f;
    float viewWidth = 1280.f;
    // Raised with the new `anchoredX` whenever a drag (or scrollTo) moves the content.
    Event<float> onValueChanged;

    // Moves the content to `x`, kept within the scroll range; raises the event when it moved.
    void scrollTo(float x) {
        const float lowest = std::min(0.f, -(contentWidth - viewWidth));
        const float next = std::clamp(x, lowest, 0.f);
        if (next == anchoredX) return;
        anchoredX = next;
        onValueChanged.raise(anchoredX);
    }
};

}  // namespace sl
