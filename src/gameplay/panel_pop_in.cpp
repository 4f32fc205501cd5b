/*
 * Sets the scale as soon as it is enabled, so the panel isn't first seen at full size, then
 * recomputes it from the elapsed real time on each update. Disabling puts full size back.
 */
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

Transform& PanelPopIn::grown() const {
    return target ? target->transform() : transform();
}

void PanelPopIn::OnEnable() {
    elapsed_ = 0.f;
    grown().localScale = Vec3(delay > 0.f ? 0.f : startScale);
}

void PanelPopIn::Update() {
    elapsed_ += engine().time().unscaledDeltaTime;
    float t = std::clamp((elapsed_ - delay) / duration, 0.f, 1.f);
    // With the default start scale the curve's peak of about 1.1 gives 0.6 + 0.4 * 1.1 = 1.04
    // before it settles at 1.
    float s = elapsed_ < delay ? 0.f : startScale + (1.f - startScale) * easeOutBack(t);
    grown().localScale = Vec3(s);
}

void PanelPopIn::OnDisable() {
    grown().localScale = Vec3(1.f);
}

}  // namespace sl
