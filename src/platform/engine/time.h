#pragma once

namespace sl {

// The clocks of one frame. Scaled values follow `timeScale`; real time never does. In headless runs
// the real clock is virtual: it advances by the fixed frame time, so long waits pass at CPU speed.
struct Time {
    float timeScale = 1.f;
    float deltaTime = 0.f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.f;  // real seconds of this frame (clamped against stalls)
    double time = 0.0;              // scaled seconds since start
    double unscaledTime = 0.0;      // unscaled seconds since start
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 1.f / 120.f;
    float maximumDeltaTime = 1.f / 3.f;
    unsigned long long frameCount = 0;
};

}  // namespace sl
