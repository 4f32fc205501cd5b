/*
 * Holds a latch that Enabler drops and a delayed step raises; calls while it is down return early,
 * so they don't lengthen the wait.
 */
#include "gameplay/stunt_enabler.h"

namespace sl {

Ref<StuntEnabler> StuntEnabler::instance;

void StuntEnabler::Start() {
    instance = Ref<StuntEnabler>(this);
    isEnable = true;
}

void StuntEnabler::Enabler() {
    if (!isEnable) return;
    isEnable = false;
    Invoke(&StuntEnabler::WaitMethod, 5.f);
}

void StuntEnabler::WaitMethod() {
    isEnable = true;
}

}  // namespace sl
