#pragma once
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace sl {

// A horizontal slider whose value-changed event is raised when the value really changes.
class Slider final : public Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Sets the value (clamped) and raises the event when it changed, as a drag does.
    void setValue(float v);
    void setValueWithoutNotify(float v);

private:
    float clamp(float v) const { return v < minValue ? minValue : (v > maxValue ? maxValue : v); }
    float value_ = 0.f;
};

}  // namespace sl
