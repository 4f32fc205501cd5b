#include "world/driving_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sl {
namespace {

const Color kPad = Color::hex(0x1B2A4A, 0.65f);
const Color kIcon = Color::hex(0xFFFFFF);

GameObject& element(GameObject& parent, const std::string& name, Anchor anchor, Vec2 offset, Vec2 size) {
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.add<UIRect>(anchor, offset, size);
    return o;
}

// A round pad that holds `flag` of the controls while pressed, and takes over from another pad a
// thumb slides onto it from; a caption (the pedals' "GAS" and "BRAKE") goes under its icon.
Button& holdPad(GameObject& parent, const std::string& name, const std::string& icon, Anchor anchor,
                Vec2 offset, Vec2 size, Ref<DrivingControls> controls, bool DrivingControls::*flag,
                const std::string& caption = {}) {
    GameObject& o = element(parent, name, anchor, offset, size);
    o.add<Image>(kPad).cornerRadius = std::min(size.x, size.y) * 0.5f;
    Button& b = o.add<Button>();
    b.holdFollowsFinger = true;
    bool captioned = !caption.empty();
    GameObject& i = element(o, name + "Icon", Anchor::Center, Vec2(0.f, captioned ? 14.f : 0.f),
                            size * (captioned ? 0.45f : 0.6f));
    i.add<Image>(kIcon, icon);
    if (captioned) {
        Text& t = element(o, name + "Caption", Anchor::Bottom, Vec2(0.f, 26.f), Vec2(size.x, 30.f))
                      .add<Text>(caption, 24.f);
        t.bold = true;
        t.color = kIcon;
    }
    b.onPress.add([controls, flag] {
        if (controls) (*controls).*flag = true;
    });
    b.onRelease.add([controls, flag] {
        if (controls) (*controls).*flag = false;
    });
    return b;
}

}  // namespace

void DrivingControlsLayout::Update() {
    bool tilt = SteeringSettings::useAccelerometer.get();
    bool wheelMode = !tilt && SteeringSettings::useSteeringWheel.get();
    auto show = [](Ref<GameObject>& o, bool on) {
        if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
    };
    show(buttons, !tilt && !wheelMode);
    show(wheel, wheelMode);
    show(pedals, !tilt);
    show(tiltThrottle, tilt);
    if (Text* notice = tiltNotice ? tiltNotice->getInChildren<Text>(true) : nullptr) {
        TiltSensor sensor = engine().input().tiltSensor();
        const char* text = !tilt ? ""
                           : sensor == TiltSensor::Missing
                               ? "No tilt sensor on this device: steer with the buttons (top right)"
                           : sensor == TiltSensor::Denied
                               ? "Tilt was not allowed: steer with the buttons (top right)"
                               : "";
        if (notice->text != text) notice->text = text;
        show(tiltNotice, text[0] != 0);
    }
}

void SteeringWheelDrag::press() {
    held_ = true;
    startX_ = engine().input().mousePosition().x;
}

void SteeringWheelDrag::release() {
    held_ = false;
}

void SteeringWheelDrag::Update() {
    DrivingControls* c = controls.get();
    if (!c) return;
    if (held_) {
        c->wheel =
            std::clamp((engine().input().mousePosition().x - startX_) / std::max(travel, 1.f), -1.f, 1.f);
    } else {
        c->wheel = moveTowards(c->wheel, 0.f, 5.f * engine().time().unscaledDeltaTime);
    }
    // The wheel picture turns with it (up to 120 degrees each way).
    transform().localRotation = glm::angleAxis(glm::radians(-120.f * c->wheel), Vec3(0, 0, 1));
}

GameObject& buildDrivingControlsCanvas(Engine& e, int sortOrder) {
    GameObject& canvas = e.CreateObject("DrivingControls");
    canvas.setTag("DrivingControlsCanvas");
    canvas.add<UIRect>(Anchor::Stretch, Vec2(0.f), Vec2(0.f));
    canvas.add<Canvas>().sortOrder = sortOrder;
    DrivingControls& controls = canvas.add<DrivingControls>();
    Ref<DrivingControls> ref(controls);
    auto& layout = canvas.add<DrivingControlsLayout>();

    GameObject& buttons = element(canvas, "LRButtons", Anchor::BottomLeft, Vec2(200, 110), Vec2(360, 150));
    holdPad(buttons, "LeftButton", "arrow_left", Anchor::Left, Vec2(75, 0), Vec2(150, 150), ref,
            &DrivingControls::leftHeld);
    holdPad(buttons, "RightButton", "arrow_right", Anchor::Right, Vec2(-75, 0), Vec2(150, 150), ref,
            &DrivingControls::rightHeld);

    GameObject& wheel = element(canvas, "SteeringWheel", Anchor::BottomLeft, Vec2(190, 170), Vec2(250, 250));
    wheel.add<Image>(Color::hex(0x1B2A4A, 0.5f)).cornerRadius = 125.f;
    GameObject& rim = element(wheel, "SteeringWheelIcon", Anchor::Center, Vec2(0.f), Vec2(210, 210));
    rim.add<Image>(kIcon, "steering");
    Button& grip = wheel.add<Button>();
    auto& drag = rim.add<SteeringWheelDrag>();
    drag.controls = ref;
    Ref<SteeringWheelDrag> dragRef(drag);
    grip.onPress.add([dragRef] {
        if (dragRef) dragRef->press();
    });
    grip.onRelease.add([dragRef] {
        if (dragRef) dragRef->release();
    });

    GameObject& pedals = element(canvas, "Pedals", Anchor::BottomRight, Vec2(-210, 110), Vec2(340, 190));
    holdPad(pedals, "BrakePedal", "brake", Anchor::Left, Vec2(65, -10), Vec2(130, 160), ref,
            &DrivingControls::brakeHeld, "BRAKE");
    holdPad(pedals, "AcceleratorPedal", "play", Anchor::Right, Vec2(-75, 0), Vec2(150, 190), ref,
            &DrivingControls::throttleHeld, "GAS");

    GameObject& tilt = element(canvas, "TiltControls", Anchor::BottomRight, Vec2(-210, 110), Vec2(340, 190));
    holdPad(tilt, "TiltBrake", "brake", Anchor::Left, Vec2(65, -10), Vec2(130, 160), ref,
            &DrivingControls::brakeHeld, "BRAKE");
    holdPad(tilt, "TiltThrottle", "play", Anchor::Right, Vec2(-75, 0), Vec2(150, 190), ref,
            &DrivingControls::throttleHeld, "GAS");

    layout.buttons = Ref<GameObject>(buttons);
    layout.wheel = Ref<GameObject>(wheel);
    layout.pedals = Ref<GameObject>(pedals);
    layout.tiltThrottle = Ref<GameObject>(tilt);
    GameObject& notice = element(canvas, "TiltNotice", Anchor::Top, Vec2(0, -150), Vec2(860, 56));
    notice.add<Image>(kPad).cornerRadius = 28.f;
    element(notice, "TiltNoticeText", Anchor::Center, Vec2(0.f), Vec2(820, 40)).add<Text>("", 26.f).color =
        kIcon;
    layout.tiltNotice = Ref<GameObject>(notice);
    layout.Update();
    return canvas;
}

}  // namespace sl
