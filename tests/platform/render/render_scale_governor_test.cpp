#include "platform/render/render_scale_governor.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

constexpr double kCap = 1.0 / 60.0;

// `seconds` of frames, each `interval` apart with `work` of it the game's.
void run(RenderScaleGovernor& g, double seconds, double interval, double work) {
    for (double t = 0; t < seconds; t += interval) g.frame(interval, work, kCap);
}

// A phone that kept a 60 Hz display's pace in the menus and then misses every other frame.
RenderScaleGovernor droppedOnce() {
    RenderScaleGovernor g;
    run(g, 2.0, kCap, 0.004);
    run(g, 2.05, 2 * kCap, 0.012);
    return g;
}

TEST(RenderScaleGovernor, StepsDownOnlyAfterSecondsOfMissedFrames) {
    RenderScaleGovernor g;
    run(g, 10.0, kCap, 0.004);
    EXPECT_FLOAT_EQ(g.scale(), 1.f);
    // A second of misses is a hitch, not a slow phone.
    run(g, 1.05, 2 * kCap, 0.012);
    run(g, 1.0, kCap, 0.004);
    EXPECT_FLOAT_EQ(g.scale(), 1.f);
    run(g, 2.05, 2 * kCap, 0.012);
    EXPECT_FLOAT_EQ(g.scale(), 0.8f);
    // Missing on and on, it goes no lower than the lowest readable scale.
    run(g, 60.0, 2 * kCap, 0.012);
    EXPECT_FLOAT_EQ(g.scale(), 0.5f);
}

TEST(RenderScaleGovernor, StepsBackUpWithHeadroomOnly) {
    struct Case {
        const char* what;
        double work;  // a frame, at the display's pace
        float after;
    };
    for (const Case& c : {Case{"work to spare", 0.005, 1.f}, Case{"work near the period", 0.014, 0.8f}}) {
        SCOPED_TRACE(c.what);
        RenderScaleGovernor g = droppedOnce();
        ASSERT_FLOAT_EQ(g.scale(), 0.8f);
        run(g, 3.0, kCap, c.work);
        EXPECT_FLOAT_EQ(g.scale(), 0.8f);  // not at once
        run(g, 2.0, kCap, c.work);
        EXPECT_FLOAT_EQ(g.scale(), c.after);
    }
}

TEST(RenderScaleGovernor, AStepUpThatFailsWaitsTwiceAsLongNextTime) {
    RenderScaleGovernor g = droppedOnce();
    run(g, 5.0, kCap, 0.005);
    ASSERT_FLOAT_EQ(g.scale(), 1.f);
    run(g, 2.05, 2 * kCap, 0.012);
    ASSERT_FLOAT_EQ(g.scale(), 0.8f);
    // Four easy seconds were enough the first time; now it takes eight.
    run(g, 6.0, kCap, 0.005);
    EXPECT_FLOAT_EQ(g.scale(), 0.8f);
    run(g, 4.0, kCap, 0.005);
    EXPECT_FLOAT_EQ(g.scale(), 1.f);
}

TEST(RenderScaleGovernor, ASlowDisplayOrLongPausesAreNoReasonToDrawCoarser) {
    // A phone saving power shows 30 frames a second however little the game works.
    RenderScaleGovernor slowDisplay;
    run(slowDisplay, 20.0, 2 * kCap, 0.004);
    EXPECT_FLOAT_EQ(slowDisplay.scale(), 1.f);
    // Scene loads and a page shown again: single long frames between paced ones.
    RenderScaleGovernor loads;
    for (int i = 0; i < 10; ++i) {
        run(loads, 0.5, kCap, 0.004);
        loads.frame(0.6, 0.6, kCap);
    }
    EXPECT_FLOAT_EQ(loads.scale(), 1.f);
}

}  // namespace
}  // namespace sl
