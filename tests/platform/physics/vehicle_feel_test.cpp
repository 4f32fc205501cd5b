#include <gtest/gtest.h>

#include "tools/feel_bench.h"

namespace sl {
namespace {

// The start car as a new player gets it: top speed 100, torque 20,000, steering 32.
TEST(VehicleFeel, TheStartCarFeelsResponsive) {
    FeelFigures f = measureFeel({"start", 0, 100.f, 20000.f, 32.f});
    // A strong launch that eases off, yet reaches the top speed.
    EXPECT_GT(f.zeroTo60, 1.8f);
    EXPECT_LT(f.zeroTo60, 2.8f);
    EXPECT_GT(f.topAfter20s, 99.f);
    EXPECT_LE(f.topAfter20s, 101.f);
    // A short tap turns the car a few degrees and it stops turning once the tap is over.
    EXPECT_GT(f.tapAtRelease, 3.f);
    EXPECT_LT(f.tapFinal - f.tapAtRelease, 4.f);
    // Slower turns sharper: speed-sensitive steering.
    EXPECT_GT(f.yawRate30, f.yawRate60 * 1.4f);
    // Parked, the car is still; a landing settles within a second without bouncing away.
    EXPECT_LT(f.parkedVerticalSpeed, 0.005f);
    EXPECT_LT(f.parkedSettle, 1.5f);
    EXPECT_LT(f.landingRebound, 0.1f);
    EXPECT_LT(f.landingSettle, 1.5f);
    // In the air the brake lifts the nose for a flip.
    EXPECT_GT(f.airPitch, 30.f);
}

}  // namespace
}  // namespace sl
