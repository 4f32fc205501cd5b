// Putting a car right: on its side or roof, or stuck with the throttle held, it goes back on the road
// by itself; the pause panel's "ResetCar" does it at once. The clock runs on.
#include "gameplay/car_reset.h"

#include <gtest/gtest.h>

#include "gameplay/level_screen_fixture.h"
#include "gameplay/screen_fade.h"
#include "platform/physics/rigid_body.h"
#include "world/track_path.h"

namespace sl {
namespace {

using test::LevelScreen;

// How far the car is from the level's line (which runs along the road's surface), and whether it
// stands upright facing along it.
struct OnTheRoad {
    float offLine = 1e9f;
    bool upright = false, alongTheLine = false;
};
OnTheRoad onTheRoad(LevelScreen& s) {
    const TrackPath& line = s.e().FindObjectOfType<TrackPathHolder>()->path;
    const Transform& car = s.c->car->transform();
    OnTheRoad r;
    Vec3 along(0.f);
    for (size_t i = 0; i + 1 < line.points.size(); ++i) {
        Vec3 a = line.points[i].position, b = line.points[i + 1].position;
        float t = glm::clamp(glm::dot(car.position() - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
        float d = glm::length(a + (b - a) * t - car.position());
        if (d < r.offLine) r.offLine = d, along = b - a;
    }
    along.y = 0.f;
    Vec3 facing = car.forward();
    facing.y = 0.f;
    r.upright = glm::dot(car.up(), kUp) > 0.9f;
    r.alongTheLine = glm::dot(glm::normalize(facing), glm::normalize(along)) > 0.9f;
    return r;
}

// The car, a stretch down the track, turned as the case says.
void placeCar(LevelScreen& s, Quat turn) {
    const TrackPath& line = s.e().FindObjectOfType<TrackPathHolder>()->path;
    Vec3 at = line.points[12].position + Vec3(2.f, 1.2f, 0.f);
    s.c->car->get<RigidBody>()->teleport(at, s.c->car->transform().rotation() * turn);
}

TEST(CarReset, ACarOnItsSideOrRoofIsPutBackOnTheRoadAndTheClockRunsOn) {
    const std::pair<const char*, Quat> cases[] = {
        {"side", glm::angleAxis(glm::radians(90.f), Vec3(0, 0, 1))},
        {"roof", glm::angleAxis(glm::radians(180.f), Vec3(0, 0, 1))},
    };
    for (auto [name, turn] : cases) {
        SCOPED_TRACE(name);
        LevelScreen s;
        s.run(3.5);
        // Held on its side or roof: the car's own righting hop must not save it here.
        placeCar(s, turn);
        s.c->car->get<RigidBody>()->setKinematic(true);
        ScreenFade& fade = *s.e().FindObjectOfType<ScreenFade>();
        float clock = s.c->timer;
        s.run(2.3);
        EXPECT_FALSE(fade.busy()) << "too early";
        s.run(0.3);
        EXPECT_TRUE(fade.busy());
        s.c->car->get<RigidBody>()->setKinematic(false);
        s.run(1.4);
        OnTheRoad r = onTheRoad(s);
        EXPECT_TRUE(r.upright);
        EXPECT_TRUE(r.alongTheLine);
        EXPECT_LT(r.offLine, 1.5f);
        EXPECT_NEAR(s.c->timer, clock + 4.f, 0.05f);
    }
}

TEST(CarReset, ACarStuckWithTheThrottleHeldIsPutBackAfterThreeSeconds) {
    LevelScreen s;
    s.run(3.5);
    s.vehicle().setTopSpeed(0.f);  // the engine pushes, the car goes nowhere
    s.e().input().setScriptControl(DrivingControl::Throttle, true);
    ScreenFade& fade = *s.e().FindObjectOfType<ScreenFade>();
    s.run(2.9);
    EXPECT_FALSE(fade.busy());
    s.run(0.2);
    EXPECT_TRUE(fade.busy());
    s.e().input().setScriptControl(DrivingControl::Throttle, false);
    s.run(1.5);
    EXPECT_LT(onTheRoad(s).offLine, 1.5f);
}

TEST(CarReset, NeitherTheWaitAtTheLineNorTheFinishCountsAsStuck) {
    LevelScreen s;
    s.e().input().setScriptControl(DrivingControl::Throttle, true);
    s.run(2.9);  // the countdown, throttle held
    ScreenFade& fade = *s.e().FindObjectOfType<ScreenFade>();
    EXPECT_FALSE(fade.busy());
    s.e().input().setScriptControl(DrivingControl::Throttle, false);
    s.run(1.0);
    s.car().OnTriggerEnter(s.zone("Finish"));
    s.e().input().setScriptControl(DrivingControl::Throttle, true);
    s.run(5.0);
    EXPECT_FALSE(fade.busy());
    EXPECT_TRUE(s.active("completePanel"));
}

TEST(CarReset, ThePausePanelsResetCarResumesAndPutsTheCarBack) {
    LevelScreen s;
    s.run(3.5);
    placeCar(s, glm::angleAxis(glm::radians(180.f), Vec3(0, 0, 1)));
    s.run(0.5);
    ASSERT_TRUE(s.click("Paus"));
    s.run(3.1);
    ASSERT_TRUE(s.active("pausPanel"));
    ASSERT_TRUE(s.click("ResetCar"));
    EXPECT_FALSE(s.active("pausPanel"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
    EXPECT_FALSE(s.e().audio().paused);
    s.run(1.0);
    OnTheRoad r = onTheRoad(s);
    EXPECT_TRUE(r.upright);
    EXPECT_LT(r.offLine, 1.5f);
}

}  // namespace
}  // namespace sl
