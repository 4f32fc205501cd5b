#pragma once
#include "platform/engine/component.h"

namespace sl {

// A horizontally scrolling strip: its content (the children of this object) is shifted by
// `anchoredX` reference pixels; dragging changes it within [-(contentWidth - viewWidth), 0].
class ScrollStrip : public Component {
public:
    float anchoredX = 0.f;
    float contentWidth = 0.f;
    float viewWidth = 1280.f;
};

}  // namespace sl
