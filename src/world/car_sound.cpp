#include "world/car_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {
namespace {

constexpr float kIdle = 900.f, kRedline = 6400.f;
constexpr float kShiftDown = 3000.f;                               // where the revs land after a shift up
constexpr float kGearTops[5] = {0.24f, 0.45f, 0.65f, 0.83f, 1.f};  // shares of the top speed
constexpr float kLowFiring = 40.f, kHighFiring = 110.f;            // Hz the two engine clips fire at

float smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

float approach(float value, float target, float up, float down, float dt) {
    return value < target ? std::min(target, value + up * dt) : std::max(target, value - down * dt);
}

}  // namespace

void CarSound::Start() {
    for (auto& c : gameObject().components()) {
        auto* a = dynamic_cast<AudioSource*>(c.get());
        if (!a) continue;
        Ref<AudioSource> ref(a);
        if (a->clip == "engine") low_ = ref;
        if (a->clip == "engine_high") high_ = ref;
        if (a->clip == "skid") skid_ = ref;
        if (a->clip == "thud") thud_ = ref;
        if (a->clip == "crash") crash_ = ref;
        if (a->clip == "splash") splash_ = ref;
        if (a->clip == "whoosh") whoosh_ = ref;
    }
    for (const Ref<AudioSource>& loop : {low_, high_, skid_})
        if (AudioSource* a = loop.get()) {
            a->loop = true;
            a->volume = 0.f;
            a->Play();
        }
    if (auto* vc = gameObject().get<VehicleController>()) listen(*vc);
}

void CarSound::listen(VehicleController& vc) {
    Ref<CarSound> self(this);
    CarEvents& events = vc.events();
    events.hardLanding.add([self](const CarLanding& l) {
        if (self) self->play(self->thud_, std::clamp(0.3f + l.speed / 14.f, 0.3f, 1.f));
    });
    events.hit.add([self](const CarHit& h) {
        if (self) self->play(self->crash_, std::clamp(h.speedChange / 14.f, 0.25f, 1.f));
    });
    events.waterEntry.add([self](const CarWaterEntry& w) {
        if (self) self->play(self->splash_, std::clamp(0.4f + w.speed / 25.f, 0.4f, 1.f));
    });
    events.nitro.add([self](bool on) {
        if (self && on) self->play(self->whoosh_, 0.8f);
    });
}

void CarSound::play(const Ref<AudioSource>& source, float loudness) {
    AudioSource* a = source.get();
    auto* vc = gameObject().get<VehicleController>();
    if (!a || !vc || !vc->engineOn()) return;
    a->volume = volume * loudness;
    a->Play();
}

void CarSound::Update() {
    auto* vc = gameObject().get<VehicleController>();
    if (!vc) return;
    float dt = engine().time().deltaTime;
    updateEngine(*vc, dt);
    updateSkid(*vc, dt);
}

// Revs from the speed through five gears; free revs in the air; a rev at the start line.
void CarSound::updateEngine(VehicleController& vc, float dt) {
    bool driving = vc.isActiveAndEnabled();
    float throttle = driving ? vc.throttleInput() : 0.f;
    float share = std::abs(vc.speedKmh()) / std::max(vc.topSpeed(), 60.f);
    int gear = gear_;
    if (gear < 4 && share > kGearTops[gear]) ++gear;
    if (gear > 0 && share < kGearTops[gear - 1] * 0.88f) --gear;
    bool shifted = gear != gear_;
    gear_ = gear;
    float low = gear_ > 0 ? kGearTops[gear_ - 1] : 0.f;
    float inGear = std::clamp((share - low) / (kGearTops[gear_] - low), 0.f, 1.f);
    float from = gear_ == 0 ? kIdle : kShiftDown;
    float target = from + (kRedline - from) * inGear;
    if (share < 0.03f) target = kIdle + 1500.f * throttle;  // revving at a standstill
    if (!vc.grounded()) target = throttle > 0.f ? kRedline : 1800.f;
    if (shifted && gear > 0 && vc.grounded()) {
        rpm_ = target;
        shiftDip_ = 0.12f;
    }
    rpm_ = approach(rpm_, target, 9000.f, 5000.f, dt);
    load_ = approach(load_, throttle, 8.f, 4.f, dt);
    shiftDip_ = std::max(0.f, shiftDip_ - dt);

    float firing = rpm_ / 30.f;  // a four-cylinder fires twice a turn
    float high = smoothstep(2600.f, 4300.f, rpm_);
    float loud = volume * (0.15f + 0.17f * load_ + 0.08f * rpm_ / kRedline) * (shiftDip_ > 0.f ? 0.6f : 1.f);
    bool muted = !vc.engineOn();
    if (AudioSource* a = low_.get()) {
        a->mute = muted;
        a->pitch = firing / kLowFiring;
        a->volume = loud * (1.f - high);
    }
    if (AudioSource* a = high_.get()) {
        a->mute = muted;
        a->pitch = firing / kHighFiring;
        a->volume = loud * high;
    }
}

// Screech on tarmac; on grass and dirt only a quieter rub.
void CarSound::updateSkid(VehicleController& vc, float dt) {
    float skid = 0.f;
    for (const WheelContact& w : vc.events().wheels())
        if (w.grounded) skid = std::max(skid, w.skid * (w.surface == Surface::Road ? 1.f : 0.25f));
    skidLevel_ = approach(skidLevel_, skid, 12.f, 6.f, dt);
    if (AudioSource* a = skid_.get()) {
        a->mute = !vc.engineOn();
        a->volume = volume * 0.4f * skidLevel_;
        a->pitch = 0.92f + 0.12f * skidLevel_;
    }
}

}  // namespace sl
