#include "platform/ui/slider.h"

namespace sl {

void Slider::setValue(float v) {
    float c = clamp(v);
    if (c == value_) return;
    value_ = c;
    onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clamp(v);
}

}  // namespace sl
