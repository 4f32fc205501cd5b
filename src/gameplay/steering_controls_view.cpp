/*
 * Polls the steering settings every frame, so a change of mode shows without any notification. The
 * wheel's value reaches the controls through the slider's callback while dragged, and directly
 * from Update while it springs back.
 */
#include "gameplay/steering_controls_view.h"

#include "platform/physics/vehicle_controller.h"

namespace sl {

void SteeringControlsView::Awake() {
    if (!wheel) return;
    // The weak-style check on `self` lets the slider outlive this view.
    wheel->onValueChanged.add([self = Ref<SteeringControlsView>(this)](float v) {
        if (self && self->controls) self->controls->wheel = v;
    });
}

void SteeringControlsView::Update() {
    bool wheelMode = SteeringSettings::useSteeringWheel.get();
    bool buttons = !wheelMode && !SteeringSettings::useAccelerometer.get();
    for (const Ref<GameObject>& b : {leftButton, rightButton})
        if (b && b->activeSelf() != buttons) b->SetActive(buttons);
    if (!wheel) return;
    GameObject& wheelObject = wheel->gameObject();
    if (wheelObject.activeSelf() != wheelMode) wheelObject.SetActive(wheelMode);
    const Input& input = engine().input();
    // Any touch or held mouse button, even away from the wheel, holds off the spring. Let go at 1,
    // it is centred after 0.25 s at 4 per second.
    if (!wheelMode || input.mouseHeld() || input.touchCount() > 0) return;
    float v = moveTowards(wheel->value(), 0.f, springBackPerSecond * engine().time().unscaledDeltaTime);
    wheel->setValueWithoutNotify(v);
    if (controls) controls->wheel = v;
}

}  // namespace sl
