/*
 * Counts holds, so nested screens suspend the engine once and only the last release puts the
 * sound's earlier pause state back.
 */
#include "platform/packages/app_suspension.h"

namespace sl {

void AppSuspension::hold() {
    if (holds_++ > 0) return;
    audioWasPaused_ = engine_.audio().paused;
    engine_.audio().paused = true;
    engine_.setSuspended(true);
}

void AppSuspension::release() {
    if (holds_ == 0 || --holds_ > 0) return;
    engine_.setSuspended(false);
    engine_.audio().paused = audioWasPaused_;
}

}  // namespace sl
