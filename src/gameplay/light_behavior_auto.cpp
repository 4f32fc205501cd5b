/*
 * Plays the curve against the time since `startTime`, which is reset on enabling and after each
 * full period.
 */
#include "gameplay/light_behavior_auto.h"

#include "platform/render/render_components.h"

namespace sl {

void LightBehaviorAuto::Start() {
    lightSource = Ref<Light>(gameObject().get<Light>());
}

void LightBehaviorAuto::OnEnable() {
    startTime = static_cast<float>(engine().time().time);
}

void LightBehaviorAuto::Update() {
    float now = static_cast<float>(engine().time().time);
    float elapsed = now - startTime;
    // The restart shows from the next frame; this one still uses the old `elapsed`, so with a
    // period of 1 it may evaluate at 1.02.
    if (elapsed > GraphScaleX) startTime = now;
    if (lightSource) lightSource->intensity = LightCurve.Evaluate(elapsed / GraphScaleX) / GraphScaleY;
}

}  // namespace sl
