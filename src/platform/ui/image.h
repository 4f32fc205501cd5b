#pragma once
// An image: a colour, an optional sprite, rounded corners and a fill fraction (progress bars, gauges).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image final : public Component {
public:
    Image() = default;
    explicit Image(Color color, std::string sprite = {}) : color(color), sprite(std::move(sprite)) {}

    Color color{1, 1, 1, 1};
    std::string sprite;  // a procedural icon name ("star", "lock", "coin", ...), empty: a plain panel
    float cornerRadius = 0.f;
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;  // false: touches pass through to what lies below (a notice)

    float fillAmount() const { return fill_; }
    // Clamped to 0..1.
    void setFillAmount(float f) { fill_ = f < 0.f ? 0.f : (f > 1.f ? 1.f : f); }

private:
    float fill_ = 1.f;
};

}  // namespace sl
