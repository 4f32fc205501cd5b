#pragma once
// What a driven car throws up, from its VehicleController's events (car_events.h): dust from the
// wheels by the ground under them (grass, dirt, sand, snow) and tyre smoke where they slide on the
// road, skid marks where they slide hard, a splash where the car meets water and spray while it
// ploughs on, sparks where its body hits something hard, a burst of dust on a hard landing. The
// car builder adds it to every driven car, with the car's emitters; the nitro flame is a stream
// on the car's "NosPartical" object into `flames`. Nothing here touches the physics, and its random
// numbers are its own.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/car_events.h"
#include "platform/render/particles.h"

namespace sl {

class VehicleController;

class CarEffects : public Component {
public:
    Ref<ParticleEmitter> puffs, sparks, marks, flames;

    // Makes the car's emitters on its own object (sized for one car) and sets `flames` as the
    // stream's target. Called by the car builder.
    void setUp(ParticleStream* nitroFlame);

    void Start() override;
    void Update() override;

    // Each event's effect, also for tests.
    void landed(const CarLanding& landing);
    void hit(const CarHit& hit);
    void splashed(const CarWaterEntry& entry);

private:
    struct WheelTrail {
        Vec3 last{0.f};
        bool marking = false;  // a skid mark runs from `last`
        float shade = 0.f;     // how dark its next piece is, following the slide
        float owed = 0.f;      // puffs due, carried over from frame to frame
    };
    void wheelEffects(VehicleController& vc, float dt);
    void wheelDust(const WheelContact& w, WheelTrail& trail, float speed, bool driven, float dt,
                   Vec3 carVelocity);
    void skidMark(const WheelContact& w, WheelTrail& trail, float dt);
    void spray(VehicleController& vc, float dt);

    std::array<WheelTrail, 8> trails_{};
    Vec3 lastPosition_{0.f};
    bool placed_ = false;
    float sprayOwed_ = 0.f;
    EffectRandom random_{0x51ED270Bu};
};

}  // namespace sl
