#include "platform/packages/app_suspension.h"

#include "platform/engine/engine_host.h"

namespace sl {

void AppSuspension::hold() {
    if (holds_++ > 0) return;
    audioWasPaused_ = engine_.audio().paused;
    engine_.audio().paused = true;
    EngineHost::of(engine_).setSuspended(true);
}

void AppSuspension::release() {
    if (holds_ == 0 || --holds_ > 0) return;
    EngineHost::of(engine_).setSuspended(false);
    engine_.audio().paused = audioWasPaused_;
}

}  // namespace sl
