#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/engine/run_value.h"
#include "support/test_game.h"

namespace sl {
namespace {

struct Waiter : Component {
    int scaledDone = 0, realDone = 0, frames = 0, calls = 0;
    Routine scaled(double s) {
        co_await Wait{s};
        ++scaledDone;
    }
    Routine real(double s) {
        co_await WaitRealtime{s};
        ++realDone;
    }
    Routine everyFrame() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
    void Call() { ++calls; }
};

TEST(Time, ScaledWaitsAndDelayedCallsStandStillAtTimeScaleZeroRealWaitsDoNot) {
    EngineHost e;
    Waiter& w = e.CreateObject("w").add<Waiter>();
    w.StartCoroutine(w.scaled(1.0));
    w.StartCoroutine(w.real(6.0));
    w.Invoke(&Waiter::Call, 0.5f);
    e.time().timeScale = 0.f;
    test::advance(e, 5.9);
    EXPECT_EQ(w.realDone, 0);
    test::advance(e, 0.2);
    EXPECT_EQ(w.realDone, 1);  // 6 s of real time passed although the game stood still
    EXPECT_EQ(w.scaledDone, 0);
    EXPECT_EQ(w.calls, 0);
    e.time().timeScale = 1.f;
    test::advance(e, 1.0);
    EXPECT_EQ(w.scaledDone, 1);
    EXPECT_EQ(w.calls, 1);
}

TEST(Time, DelayedCallsAndRoutinesEndWithTheirObject) {
    EngineHost e;
    GameObject& o = e.CreateObject("w");
    Waiter& w = o.add<Waiter>();
    w.StartCoroutine(w.everyFrame());
    w.Invoke(&Waiter::Call, 0.1f);
    EXPECT_EQ(w.frames, 1);  // runs at once up to its first wait
    e.Frame(1.0 / 60);
    EXPECT_EQ(w.frames, 2);
    e.Destroy(o);
    test::advance(e, 1.0);
    EXPECT_EQ(e.routineCount(), 0u);
    EXPECT_EQ(e.pendingCallCount(), 0u);
}

TEST(Time, ScaledTimeFollowsTheTimeScale) {
    EngineHost e;
    e.time().timeScale = 0.3f;
    test::advance(e, 1.0);
    EXPECT_NEAR(e.time().time, 0.3, 1e-4);
    EXPECT_NEAR(e.time().realtimeSinceStartup, 1.0, 1e-9);
}

TEST(Time, RunValuesStartFreshInEveryRun) {
    static RunValue<int> award{0};
    {
        EngineHost e;
        award = 1000;
        EXPECT_EQ(award.get(), 1000);
    }
    EngineHost e2;
    EXPECT_EQ(award.get(), 0);
}

TEST(Random, IntRangeExcludesItsUpperBoundAndSeedsRepeat) {
    Random a(7), b(7);
    bool seen[3] = {};
    // With 300 draws each of the three values is practically certain to appear, and the fixed seed
    // repeats the same draws every time.
    for (int i = 0; i < 300; ++i) {
        int v = a.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen[v] = true;
        EXPECT_EQ(v, b.Range(0, 3));
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace sl
