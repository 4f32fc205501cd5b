#pragma once
// Small looping motions of UI elements, in real time so they keep moving while the game is slowed
// or paused: a pointer that nudges towards what it points at, and a gentle breathing of size.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

// Moves its element back and forth along `direction` by `distance` reference pixels.
class UiNudge : public Component {
public:
    Vec2 direction{0.f, -1.f};
    float distance = 14.f;
    float period = 0.9f;  // seconds of real time per nudge

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Vec2 rest_{0.f};
    float t_ = 0.f;
};

// Grows its element by up to `amount` (0.08: 8 %) and back, once per `period`.
class UiBreathe : public Component {
public:
    float amount = 0.06f;
    float period = 1.2f;

    void OnEnable() override { t_ = 0.f; }
    void Update() override;
    void OnDisable() override;

private:
    float t_ = 0.f;
};

// Punches its element up in size each time its text label changes (a counter ticking), then lets it
// settle back.
class UiPunchOnChange : public Component {
public:
    float amount = 0.14f;
    float settle = 0.18f;  // seconds of real time

    void Update() override;
    void OnDisable() override;

private:
    std::string last_;
    float since_ = 1e9f;
};

}  // namespace sl
