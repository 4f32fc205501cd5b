#pragma once
// The screen stays on while the player drives, and may dim again in the menus and while the game is
// paused. The game says when by what it does: a car under the player's control (an enabled vehicle
// on an object tagged "Player") in game time that runs; a paused level stops time, the finish takes
// the car out of the player's hands. Each target keeps the screen on its own way
// (targets/<target>/screen_awake.cpp): the browser holds a Screen Wake Lock (web/page.js); a desktop
// window keeps SDL's screen saver off the whole time anyway.
#include "platform/engine/engine_system.h"

namespace sl {

// Whether the player is driving now.
bool playerIsDriving(const Engine& engine);
// Asks the device to keep the screen on (or lets it dim again); called when that changes.
void keepScreenAwake(bool on);

// Follows playerIsDriving frame by frame and tells the device when it changes.
class ScreenAwake : public EngineSystem {
public:
    void lateFrame(Engine& engine) override;
    bool awake() const { return awake_; }

private:
    bool awake_ = false;
};

}  // namespace sl
