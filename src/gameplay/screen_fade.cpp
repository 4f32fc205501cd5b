/*
 * Steps a shade through Out, Hold, In and back to Clear. cover() enters at Out and reveal() at In;
 * from there Update alone moves the phase on, timing each one with `clock_`, which restarts at
 * every change up to In. apply() copies the darkness to the image.
 */
#include "gameplay/screen_fade.h"

#include <algorithm>

namespace sl {

void ScreenFade::cover(std::function<void()> atBlack) {
    if (busy()) {
        if (atBlack) atBlack();
        return;
    }
    atBlack_ = std::move(atBlack);
    phase_ = Phase::Out;
    clock_ = 0.f;
    apply();
}

void ScreenFade::reveal() {
    phase_ = Phase::In;
    clock_ = 0.f;
    darkness_ = 1.f;
    apply();
}

void ScreenFade::Update() {
    if (phase_ == Phase::Clear) return;
    clock_ += engine().time().unscaledDeltaTime;
    switch (phase_) {
        case Phase::Out:
            darkness_ = std::min(1.f, clock_ / fadeOutSeconds);
            if (clock_ >= fadeOutSeconds) {
                // The phase changes before the callback runs, so a cover() asked for inside it
                // finds the fade busy and runs its own callback at once.
                phase_ = Phase::Hold;
                clock_ = 0.f;
                darkness_ = 1.f;
                if (auto done = std::move(atBlack_)) done();
            }
            break;
        case Phase::Hold:
            if (clock_ >= holdSeconds) {
                phase_ = Phase::In;
                clock_ = 0.f;
            }
            break;
        case Phase::In:
            darkness_ = std::max(0.f, 1.f - clock_ / fadeInSeconds);
            if (clock_ >= fadeInSeconds) phase_ = Phase::Clear;
            break;
        case Phase::Clear:
            break;
    }
    apply();
}

void ScreenFade::apply() {
    Image* image = shade.get();
    if (!image) return;
    image->color.a = darkness_;
    image->gameObject().SetActive(darkness_ > 0.f);
}

}  // namespace sl
