#include "platform/engine/component.h"

#include "platform/engine/engine_core.h"

namespace sl {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    EngineCore::of(engine()).componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && owner_->activeInHierarchy();
}

void Component::CancelInvoke() {
    EngineCore::of(engine()).cancelCalls(*this);
}
void Component::StartCoroutine(Routine routine) {
    EngineCore::of(engine()).startRoutine(*this, std::move(routine));
}
void Component::StopAllCoroutines() {
    EngineCore::of(engine()).stopRoutines(*this);
}
void Component::scheduleCall(std::function<void()> fn, float seconds) {
    EngineCore::of(engine()).scheduleCall(*this, std::move(fn), seconds);
}

}  // namespace sl
