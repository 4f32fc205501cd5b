/*
 * Passes a component's requests through its owner object to the engine, which keeps the delayed
 * calls and routines. They need owner_ set, so they cannot be used before the component is
 * attached.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"

namespace sl {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes first: the engine reads it to choose OnEnable or OnDisable.
    enabled_ = enabled;
    engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && owner_->activeInHierarchy(); }

void Component::CancelInvoke() { engine().cancelCalls(*this); }
void Component::StartCoroutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }
void Component::StopAllCoroutines() { engine().stopRoutines(*this); }
void Component::scheduleCall(std::function<void()> fn, float seconds) {
    engine().scheduleCall(*this, std::move(fn), seconds);
}

}  // namespace sl
