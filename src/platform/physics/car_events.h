#pragma once
// What a driven car goes through, for effects to follow: wheel dust and skid marks (the wheel
// contacts below, read every frame), sparks and shakes (hits), thuds (hard landings), splashes
// (water entry) and the nitro flame (nitro on and off). Every car's VehicleController owns one
// CarEvents (`vehicle.events()`); subscribers add handlers and read the wheels. Events are raised in
// the physics step that detects them, on the main thread.
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/physics/surface.h"

namespace sl {

// One wheel after the latest physics step.
struct WheelContact {
    bool grounded = false;
    Vec3 point{0.f};  // where the tyre touches, world space
    Vec3 normal{kUp};
    Surface surface = Surface::Road;
    float skid = 0.f;       // 0 rolling cleanly .. 1 sliding hard (drifting, locked by the brake)
    float slipSpeed = 0.f;  // m/s the tyre slides over the ground
};

struct CarLanding {
    Vec3 point{0.f};      // under the car
    float speed = 0.f;    // m/s into the ground at touch-down
    float airTime = 0.f;  // seconds in the air before
};

struct CarHit {
    Vec3 point{0.f};          // the contact, world space
    Vec3 normal{kUp};         // pointing from what was hit towards the car
    float impulse = 0.f;      // N s the contact took in the step
    float speedChange = 0.f;  // m/s of the car's speed it cost (impulse / mass)
    Ref<GameObject> other;    // what the car hit (empty for the ground or once destroyed)
};

struct CarWaterEntry {
    Vec3 point{0.f};    // where the car met the surface
    float speed = 0.f;  // m/s at entry
};

class CarEvents {
public:
    // A touch-down after at least 0.25 s in the air, at 3 m/s or more into the ground.
    Event<const CarLanding&> hardLanding;
    // A hit of the body (not the wheels) that costs the car 2 m/s or more.
    Event<const CarHit&> hit;
    Event<const CarWaterEntry&> waterEntry;
    // The boost input of the driving controls went on (true) or off (false).
    Event<bool> nitro;

    // In the order of the car's wheels (front left, rear left, front right, rear right).
    const std::vector<WheelContact>& wheels() const { return wheels_; }
    // The strongest skid of the grounded wheels, 0..1.
    float strongestSkid() const;
    bool inWater() const { return inWater_; }

    // --- for the vehicle controller ---
    std::vector<WheelContact>& wheelState() { return wheels_; }
    void setInWater(bool in) { inWater_ = in; }

private:
    std::vector<WheelContact> wheels_;
    bool inWater_ = false;
};

inline float CarEvents::strongestSkid() const {
    float s = 0.f;
    for (const WheelContact& w : wheels_)
        if (w.grounded && w.skid > s) s = w.skid;
    return s;
}

}  // namespace sl
