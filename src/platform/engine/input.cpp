#include "platform/engine/input.h"

namespace sl {

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return mouseAxisX_;
    if (name == "Mouse ScrollWheel") return wheel_;
    return 0.f;
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseAxisX_ = 0.f;
    wheel_ = 0.f;
    typed_.clear();
}

void Input::setKey(Key k, bool held) {
    size_t i = idx(k);
    // Only a change of state sets a flag, so repeated press reports count once. A press and
    // release within one frame leave both flags set.
    if (held && !held_[i]) down_[i] = true;
    if (!held && held_[i]) up_[i] = true;
    held_[i] = held;
}

void Input::setMouse(Vec2 position, bool held, float axisX) {
    mousePosition_ = position;
    mouseHeld_ = held;
    mouseAxisX_ = axisX;
}

const char* drivingControlName(DrivingControl c) {
    switch (c) {
        case DrivingControl::Throttle:
            return "throttle";
        case DrivingControl::Brake:
            return "brake";
        case DrivingControl::Left:
            return "left";
        case DrivingControl::Right:
            return "right";
        case DrivingControl::Nitro:
            return "nitro";
        case DrivingControl::Count:
            break;
    }
    return "";
}

bool parseDrivingControl(std::string_view name, DrivingControl& out) {
    for (int i = 0; i < static_cast<int>(DrivingControl::Count); ++i) {
        auto c = static_cast<DrivingControl>(i);
        if (name == drivingControlName(c)) {
            // `out` is written only on a match and otherwise keeps the caller's value.
            out = c;
            return true;
        }
    }
    return false;
}

}  // namespace sl
