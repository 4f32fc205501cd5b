#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"

namespace sl {
namespace {

struct Counter : Component {
    int updates = 0, calls = 0;
    void Update() override { ++updates; }
    void Tick() { ++calls; }
};

struct FrameProbe : EngineSystem {
    int begins = 0, lates = 0;
    void beginFrame(Engine&) override { ++begins; }
    void lateFrame(Engine&) override { ++lates; }
};

TEST(Suspension, ASuspendedFrameRunsNoGameCodeAndKeepsGameTime) {
    EngineHost e;
    FrameProbe& probe = e.addSystem(std::make_unique<FrameProbe>());
    Counter& c = e.CreateObject("c").add<Counter>();
    c.Invoke(&Counter::Tick, 0.05f);
    e.Frame(1.0 / 60);
    int updates = c.updates;
    double gameTime = e.time().time;
    double realTime = e.time().realtimeSinceStartup;

    e.setSuspended(true);
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60);
    EXPECT_EQ(c.updates, updates);
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(e.time().time, gameTime);
    EXPECT_NEAR(e.time().realtimeSinceStartup, realTime + 0.5, 1e-9);
    EXPECT_EQ(probe.begins, 31);
    EXPECT_EQ(probe.lates, 31);

    e.setSuspended(false);
    for (int i = 0; i < 4; ++i) e.Frame(1.0 / 60);
    EXPECT_EQ(c.updates, updates + 4);
    EXPECT_EQ(c.calls, 1);
}

}  // namespace
}  // namespace sl
