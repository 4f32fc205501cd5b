/*
 * Small UI animations run on unscaled time: one swings an element's offset, one its scale, and one
 * enlarges it briefly when its text changes. Each puts the element back to rest when disabled.
 */
#include "platform/ui/ui_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sl {
namespace {
constexpr float kTau = 6.2831853f;
// 0 at rest, 1 at the far end, eased at both ends.
float swing(float t, float period) {
    return 0.5f - 0.5f * std::cos(kTau * t / period);
}
}  // namespace

void UiNudge::OnEnable() {
    t_ = 0.f;
    // Taken at each enable; OnDisable() restores it, so a swing isn't mistaken for the rest
    // position.
    if (auto* r = gameObject().get<UIRect>()) rest_ = r->offset;
}

void UiNudge::Update() {
    auto* r = gameObject().get<UIRect>();
    if (!r || period <= 0.f) return;
    t_ = std::fmod(t_ + engine().time().unscaledDeltaTime, period);
    r->offset = rest_ + direction * (distance * swing(t_, period));
}

void UiNudge::OnDisable() {
    if (auto* r = gameObject().get<UIRect>()) r->offset = rest_;
}

void UiBreathe::Update() {
    if (period <= 0.f) return;
    t_ = std::fmod(t_ + engine().time().unscaledDeltaTime, period);
    transform().localScale = Vec3(1.f + amount * swing(t_, period));
}

void UiBreathe::OnDisable() {
    transform().localScale = Vec3(1.f);
}

void UiPunchOnChange::Update() {
    const Text* text = gameObject().get<Text>();
    if (!text) return;
    if (text->text != last_) {
        // The first text seen isn't a change, so it causes no punch.
        if (!last_.empty()) since_ = 0.f;
        last_ = text->text;
    } else {
        since_ += engine().time().unscaledDeltaTime;
    }
    float t = std::min(1.f, since_ / settle);
    // Jumps to full size, then settles ever more slowly: with amount 0.2, halfway through gives 1
    // + 0.2 * 0.25 = 1.05.
    transform().localScale = Vec3(1.f + amount * (1.f - t) * (1.f - t));
}

void UiPunchOnChange::OnDisable() {
    transform().localScale = Vec3(1.f);
    since_ = 1e9f;
}

}  // namespace sl
