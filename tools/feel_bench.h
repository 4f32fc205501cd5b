#pragma once
// `--bench feel`: drives cars on a flat floor headless and prints how they feel in numbers: launch,
// top speed, steering response to a short tap, speed-sensitive turning, how still a parked car
// sits, how a landing settles, and how much the car answers the pedals in the air.
#include <cstdio>

namespace sl {

// One car with the numbers the game would give it (top speed km/h, torque, steering degrees).
struct FeelCar {
    const char* label;
    int carIndex;
    float topSpeed, torque, steering;
};

struct FeelFigures {
    float zeroTo60 = -1.f, zeroTo100 = -1.f;  // seconds of full throttle; -1: not reached in 20 s
    float topAfter20s = 0.f;                  // km/h
    // A 0.2 s full steering tap at about 58 km/h: heading change at the release and 1.5 s later.
    float tapAtRelease = 0.f, tapFinal = 0.f;                  // degrees
    float yawRate30 = 0.f, yawRate60 = 0.f, yawRate100 = 0.f;  // deg/s at full lock after 1 s
    float parkedVerticalSpeed = 0.f;  // largest |vertical speed| 3..6 s after being set down, m/s
    float parkedSettle = 0.f;         // seconds until the car's speed stays below 0.02 m/s
    float landingRebound = 0.f;       // metres the body rises after touching down from a 3 m drop
    float landingSettle =
        0.f;               // seconds from touch-down until the body's vertical speed stays below 0.05 m/s
    float airPitch = 0.f;  // degrees of nose-up pitch after 0.8 s of brake held in the air
};

FeelFigures measureFeel(const FeelCar& car);
// Prints the figures of the start car, a mid car, the fastest car fully upgraded and the nitro.
int runFeelBench(std::FILE* out);

}  // namespace sl
