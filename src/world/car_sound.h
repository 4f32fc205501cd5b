#pragma once
// The sound of a driven car, from its VehicleController: the engine (two layers crossfaded by
// engine speed, through five gears, louder under load), tyre screech by how hard the wheels slide,
// and a thud, a crash, a splash and a whoosh for hard landings, hits, water and the nitro. The
// car builder adds it with its sources: "engine" (first, muted while the engine is off),
// "engine_high", "skid", "thud", "crash", "splash", "whoosh".
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sl {

class AudioSource;
class VehicleController;

class CarSound : public Component {
public:
    float volume = 1.f;  // the game's sound volume, 0..1

    float rpm() const { return rpm_; }
    int gear() const { return gear_ + 1; }

    void Start() override;
    void Update() override;

private:
    void listen(VehicleController& vc);
    void updateEngine(VehicleController& vc, float dt);
    void updateSkid(VehicleController& vc, float dt);
    void play(const Ref<AudioSource>& source, float loudness);
    Ref<AudioSource> low_, high_, skid_, thud_, crash_, splash_, whoosh_;
    float rpm_ = 900.f, load_ = 0.f, shiftDip_ = 0.f, skidLevel_ = 0.f;
    int gear_ = 0;
};

}  // namespace sl
