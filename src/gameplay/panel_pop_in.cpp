#include "gameplay/panel_pop_in.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {
// Ease-out with a slight overshoot past 1 before settling.
float easeOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.f;
    float u = t - 1.f;
    return 1.f + c3 * u * u * u + c1 * u * u;
}
}  // namespace

void PanelPopIn::OnEnable() {
    elapsed_ = 0.f;
    transform().localScale = Vec3(startScale);
}

void PanelPopIn::Update() {
    elapsed_ += engine().time().unscaledDeltaTime;
    float t = std::min(1.f, elapsed_ / duration);
    float s = startScale + (1.f - startScale) * easeOutBack(t);
    transform().localScale = Vec3(s);
}

void PanelPopIn::OnDisable() {
    transform().localScale = Vec3(1.f);
}

}  // namespace sl
