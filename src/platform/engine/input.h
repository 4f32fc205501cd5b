#pragma once
// The input model the game reads: touches, mouse, keys, the horizontal pointer axis, tilt, and the
// driving controls (held by the on-screen pedals, the keyboard, a gamepad, or a script).
// A device backend feeds it at the start of every frame.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.f};       // screen pixels, origin bottom-left
    Vec2 deltaPosition{0.f};  // change since the previous frame, pixels
};

enum class Key {
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    Space,
    R,
    Escape,
    Enter,
    Backspace,
    Tab,
    F1,
    F11,
    Q,
    E,
    Z,
    Y,
    Delete,
    Count
};

enum class DrivingControl { Throttle, Brake, Left, Right, Nitro, Count };

// Where the tilt comes from: a real sensor, a virtual phone leaned by the steering keys or stick (a
// desktop without one), a sensor still to be allowed or to send its first reading, or none at all.
enum class TiltSensor { Reading, Emulated, Waiting, Missing, Denied };

class Input {
public:
    // --- read by the game ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // "Mouse X": horizontal pointer movement of this frame, in the engine's axis units;
    // "Mouse ScrollWheel": the wheel's notches this frame, away from the player positive.
    float GetAxis(std::string_view name) const;
    bool GetKey(Key k) const { return held_[idx(k)]; }
    bool GetKeyDown(Key k) const { return down_[idx(k)]; }
    bool GetKeyUp(Key k) const { return up_[idx(k)]; }
    Vec2 mousePosition() const { return mousePosition_; }
    bool mouseHeld() const { return mouseHeld_; }
    // Device tilt as gravity in g along the screen axes (x right, y up, z out of the screen).
    Vec3 acceleration() const { return acceleration_; }
    TiltSensor tiltSensor() const { return tiltSensor_; }

    bool control(DrivingControl c) const { return controls_[cidx(c)] || scriptControls_[cidx(c)]; }
    bool scriptControl(DrivingControl c) const { return scriptControls_[cidx(c)]; }
    bool autopilot() const { return autopilot_; }
    // Text typed this frame (for text fields).
    const std::string& typedText() const { return typed_; }

    // --- fed by the device backend, the on-screen controls and the automation driver ---
    void beginFrame();
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void setKey(Key k, bool held);
    void setMouse(Vec2 position, bool held, float axisX);
    void addWheel(float notches) { wheel_ += notches; }
    void setAcceleration(Vec3 g) { acceleration_ = g; }
    void setTiltSensor(TiltSensor state) { tiltSensor_ = state; }
    void setControl(DrivingControl c, bool held) { controls_[cidx(c)] = held; }
    void setScriptControl(DrivingControl c, bool held) { scriptControls_[cidx(c)] = held; }
    void setAutopilot(bool on) { autopilot_ = on; }
    void addTypedText(const std::string& text) { typed_ += text; }

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    static size_t cidx(DrivingControl c) { return static_cast<size_t>(c); }
    std::vector<Touch> touches_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{};
    std::array<bool, static_cast<size_t>(DrivingControl::Count)> controls_{}, scriptControls_{};
    Vec2 mousePosition_{0.f};
    bool mouseHeld_ = false;
    float mouseAxisX_ = 0.f;
    float wheel_ = 0.f;
    Vec3 acceleration_{0.f, -1.f, 0.f};
    TiltSensor tiltSensor_ = TiltSensor::Emulated;
    bool autopilot_ = false;
    std::string typed_;
};

const char* drivingControlName(DrivingControl c);
bool parseDrivingControl(std::string_view name, DrivingControl& out);

}  // namespace sl
