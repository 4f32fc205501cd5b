#include "platform/render/render_scale_governor.h"

namespace sl {

void RenderScaleGovernor::frame(double interval, double work, double capPeriod) {
    if (interval <= 0.0 || interval > tuning_.longestFrame) return;
    windowShortest_ = std::min(windowShortest_, interval);
    const double period = displayPeriod(capPeriod);
    ++windowFrames_;
    if (interval > tuning_.missAfter * period) ++windowMisses_;
    windowTime_ += interval;
    windowWork_ += work / period;
    if (windowTime_ >= tuning_.window) closeWindow();
}

void RenderScaleGovernor::closeWindow() {
    const bool slow = windowMisses_ >= tuning_.slowShare * windowFrames_;
    const bool easy = windowMisses_ == 0 && windowWork_ <= tuning_.spareWork * windowFrames_;
    shortest_ = std::min(shortest_, windowShortest_);
    windowTime_ = windowWork_ = 0;
    windowShortest_ = 1e9;
    windowFrames_ = windowMisses_ = 0;

    slowInARow_ = slow ? slowInARow_ + 1 : 0;
    easyInARow_ = easy ? easyInARow_ + 1 : 0;
    if (sinceStepUp_ >= 0 && ++sinceStepUp_ >= tuning_.settledWindows) {
        patience_ = 0;
        sinceStepUp_ = -1;
    }
    if (slowInARow_ >= tuning_.slowWindows) stepDown();
    if (easyInARow_ >= (patience_ ? patience_ : tuning_.easyWindows)) stepUp();
}

void RenderScaleGovernor::stepDown() {
    slowInARow_ = easyInARow_ = 0;
    if (scale_ <= tuning_.lowest) return;
    // The last step up was too much: the next one waits twice as long.
    if (sinceStepUp_ >= 0)
        patience_ = std::min(2 * (patience_ ? patience_ : tuning_.easyWindows), tuning_.patienceCap);
    sinceStepUp_ = -1;
    scale_ = std::max(tuning_.lowest, scale_ * tuning_.step);
}

void RenderScaleGovernor::stepUp() {
    slowInARow_ = easyInARow_ = 0;
    if (scale_ >= 1.f) return;
    scale_ = std::min(1.f, scale_ / tuning_.step);
    sinceStepUp_ = 0;
}

}  // namespace sl
