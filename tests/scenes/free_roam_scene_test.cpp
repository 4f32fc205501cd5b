#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/free_mode_controller.h"
#include "gameplay/nitro_booster.h"
#include "gameplay/screen_fade.h"
#include "platform/engine/input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/render_components.h"
#include "support/test_game.h"
#include "world/car_builder.h"
#include "world/track_path.h"

namespace sl {
namespace {

struct FreeRoamScene : ::testing::Test {
    test::Game game{"FreeMode"};
    Engine& e() { return game.e(); }
    // Read from the static instance on each call instead of being kept, because a test that
    // reloads the scene would otherwise hold on to the controller of the old one.
    freeModeController_Zell& controller() { return *freeModeController_Zell::instance; }
    // Searches inactive objects as well, since the panels start hidden and a search of active
    // objects would miss them. The name is added to the failure message.
    GameObject& find(const std::string& name) {
        GameObject* o = e().FindIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Runs until the gift is placed (the longest wait is 40 s).
    GameObject* waitForGift() {
        // 45 * 60 frames are 45 s, five more than the longest wait, so a gift that fails to appear
        // ends the loop instead of hanging the test. The result is then null, which is why callers
        // assert on it before use.
        for (int i = 0; i < 45 * 60 && !e().FindWithTag("Gift"); ++i) game.run(1.0 / 60.0);
        return e().FindWithTag("Gift");
    }
    // The saved selection is an index into the controller's car list. It is read again at each
    // call, so it follows a change of the preference.
    GameObject& car() { return *controller().vehicals[static_cast<size_t>(game.prefs().GetInt("vehical"))]; }
    // The body is moved, not just the transform, so that physics continues from the new place.
    // Quat takes w first, so (1, 0, 0, 0) is no rotation.
    void putCarAt(Vec3 position) { car().get<RigidBody>()->teleport(position, Quat(1, 0, 0, 0)); }
};

TEST_F(FreeRoamScene, EveryObjectScriptsAndTheControllerUseIsNamed) {
    const char* names[] = {"freeModeController",
                           "girlPanel",
                           "girlOk",
                           "rewardPanel",
                           "rewardText",
                           "RewardOK",
                           "TimerText",
                           "NextGiftLabel",
                           "Paus",
                           "pausPanel",
                           "Resume",
                           "Restart",
                           "Home",
                           "Tilday",
                           "LRbtn",
                           "Steering",
                           "NOS",
                           "NosPartical",
                           "DrivingControls",
                           "drivingCamera",
                           "SpawnPoint",
                           "giftPos0",
                           "giftPos1",
                           "giftPos2"};
    // EXPECT instead of ASSERT lets one run report every missing name, not just the first.
    for (const char* name : names) EXPECT_NE(e().FindIncludingInactive(name), nullptr) << name;
    freeModeController_Zell& c = controller();
    // Addresses are compared, so a second object with the same name, or a reference wired to the
    // wrong panel, fails here even though the name exists.
    EXPECT_EQ(c.girlPanel.get(), &find("girlPanel"));
    EXPECT_EQ(c.rewardPanel.get(), &find("rewardPanel"));
    EXPECT_EQ(c.pausPanel.get(), &find("pausPanel"));
    EXPECT_EQ(c.tildaybtn.get(), &find("Tilday"));
    EXPECT_EQ(c.LRbtn.get(), &find("LRbtn"));
    EXPECT_EQ(c.steeringbtn.get(), &find("Steering"));
    EXPECT_EQ(&c.TimerText->gameObject(), &find("TimerText"));
    EXPECT_EQ(&c.rewardText->gameObject(), &find("rewardText"));
    // The opening state a player sees: nitro ready, no panel over the map, the countdown running.
    EXPECT_TRUE(find("NOS").activeInHierarchy());
    EXPECT_TRUE(find("Tilday").activeInHierarchy());
    EXPECT_FALSE(find("LRbtn").activeSelf());
    for (const char* panel : {"girlPanel", "rewardPanel", "pausPanel"})
        EXPECT_FALSE(find(panel).activeSelf()) << panel;
    EXPECT_TRUE(c.countTimer);
    // Just a lower bound, because the countdown is already running when it is read.
    EXPECT_GE(c.timer, 19.f);
}

TEST_F(FreeRoamScene, EveryCarWaitsAtTheStartAndOnlyTheSelectedOneDrivesWithItsUpgrades) {
    game.prefs().SetInt("vehical", 3);
    // The fixture has already loaded the scene with the earlier selection, so the scene must be
    // loaded again for the new preference to take effect.
    e().scenes().LoadScene("FreeMode");
    game.run(0.1);
    freeModeController_Zell& c = controller();
    ASSERT_EQ(c.vehicals.size(), static_cast<size_t>(carCount()));
    for (size_t i = 0; i < c.vehicals.size(); ++i) {
        ASSERT_TRUE(c.vehicals[i]) << i;
        // The other cars exist in the list but are inactive, so exactly index 3 may be active.
        EXPECT_EQ(c.vehicals[i]->activeSelf(), i == 3) << i;
        EXPECT_TRUE(c.vehicals[i]->compareTag("Player")) << i;
    }
    auto* vc = c.vehicals[3]->get<VehicleController>();
    ASSERT_NE(vc, nullptr);
    // These three figures belong to the car at index 3 as the scene sets it up; a change to that
    // car's tuning has to be repeated here.
    EXPECT_EQ(vc->topSpeed(), 110.f);
    EXPECT_EQ(vc->maxSteeringAngle(), 34.f);
    EXPECT_EQ(vc->engineTorque(), 21000.f);
    // The 2 m of slack leave room for the car to settle on its wheels during the 0.1 s that has
    // run.
    EXPECT_LT(glm::length(c.vehicals[3]->transform().position() - find("SpawnPoint").transform().position()),
              2.f);
    // All the cars carry the Player tag, so this lookup finds the right one just because the tag
    // search passes over inactive objects. Two active cars would make it ambiguous.
    EXPECT_EQ(e().FindWithTag("Player"), c.vehicals[3].get());
}

TEST_F(FreeRoamScene, TheThreeGiftPlacesLieFarApartAndTheGiftIsSeenFromAfar) {
    freeModeController_Zell& c = controller();
    ASSERT_EQ(c.giftPos.size(), 3u);
    // Starting j at i + 1 visits each pair once: 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            EXPECT_GT(
                glm::length(c.giftPos[i]->transform().position() - c.giftPos[j]->transform().position()),
                150.f);
    ASSERT_EQ(c.giftApearTime.size(), 3u);
    // Three choices for each kind of reward, in rising order.
    EXPECT_EQ(c.coins, (std::vector<int>{500, 1000, 1500}));
    EXPECT_EQ(c.stars, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.scors, (std::vector<int>{100, 200, 300}));

    GameObject* gift = waitForGift();
    ASSERT_NE(gift, nullptr);
    auto* trigger = gift->get<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    // As a trigger the box reports the car without stopping it, so the gift can be driven through.
    EXPECT_TRUE(trigger->isTrigger);
    GameObject* beam = gift->findChild("GiftBeam");
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(beam->get<MeshRenderer>(), nullptr);
    // The height is taken from the mesh's own bounds, so any scale set on the beam object plays no
    // part in it.
    EXPECT_GT(beam->get<MeshRenderer>()->mesh->boundsMax.y - beam->get<MeshRenderer>()->mesh->boundsMin.y,
              50.f);
}

// Follows one full cycle: countdown, gift placed in slow motion, message dismissed, gift touched,
// reward shown, countdown again. Each step depends on the state left by the one before, so the
// order cannot be changed.
TEST_F(FreeRoamScene, DrivingIntoTheGiftGrantsItsRewardAndStartsTheNextWait) {
    auto caption = [&] { return find("NextGiftLabel").get<Text>()->text; };
    EXPECT_EQ(caption(), "Next gift in");
    ASSERT_NE(waitForGift(), nullptr);
    // Placing the gift slows the game to a fifth of its speed, and it stays slow until the message
    // is dismissed with girlOk.
    EXPECT_FLOAT_EQ(e().time().timeScale, 0.2f);
    // The wait stops on the frame the gift appears; the label needs one more frame to catch up.
    game.run(1.0 / 60.0);
    EXPECT_EQ(caption(), "Find the gift!");  // the clock stands at zero while the gift is out
    ASSERT_TRUE(game.click("girlOk"));
    EXPECT_FLOAT_EQ(e().time().timeScale, 1.f);
    // Coins, stars and score are added together because the test does not fix which of them the
    // gift grants. Whichever grows, the sum grows.
    int before =
        game.prefs().GetInt("earn") + game.prefs().GetInt("TotalStars") + game.prefs().GetInt("Score");

    // One metre above the gift's origin puts the car within reach of the trigger without driving
    // there.
    putCarAt(e().FindWithTag("Gift")->transform().position() + Vec3(0.f, 1.f, 0.f));
    game.run(0.1);
    EXPECT_FLOAT_EQ(e().time().timeScale, 0.3f);
    // One second at scale 0.3 gives 0.3 s of game time, which covers the 0.2 s delay before the
    // panel opens; the delay itself takes about 0.67 real seconds.
    game.run(1.0);  // 0.2 s of game time at 0.3
    EXPECT_TRUE(find("rewardPanel").activeSelf());
    EXPECT_EQ(e().FindWithTag("Gift"), nullptr);
    // rfind with start 0 can match just at the beginning, so this is a prefix test. The rest of
    // the text depends on the reward.
    EXPECT_EQ(find("rewardText").get<Text>()->text.rfind("Congratulations!. You achieved a ", 0), 0u);
    int after =
        game.prefs().GetInt("earn") + game.prefs().GetInt("TotalStars") + game.prefs().GetInt("Score");
    EXPECT_GT(after, before);

    ASSERT_TRUE(game.click("RewardOK"));
    EXPECT_FALSE(find("rewardPanel").activeSelf());
    EXPECT_FLOAT_EQ(e().time().timeScale, 1.f);
    EXPECT_TRUE(controller().countTimer);
    EXPECT_GE(controller().timer, 19.f);
    game.run(1.0 / 60.0);
    EXPECT_EQ(caption(), "Next gift in");
}

TEST_F(FreeRoamScene, ACarThatLandsInTheWaterIsPutBackOnTheRoad) {
    GameObject* zone = e().FindIncludingInactive("WaterZone0");
    GameObject* rescue = e().FindIncludingInactive("RescuePoint0");
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(rescue, nullptr);
    // Dropped in from just above the zone's centre, so the rescue is tested without any driving.
    // The 1.5 s must cover the whole rescue.
    putCarAt(zone->transform().position() + Vec3(0.f, 0.8f, 0.f));
    game.run(1.5);
    EXPECT_LT(glm::length(car().transform().position() - rescue->transform().position()), 3.f);
}

// A car that flies out over the wall and falls below the map, or lands far outside it, is put back
// on the road, standing on its wheels.
TEST_F(FreeRoamScene, ACarThatLeavesTheMapIsPutBackOnTheRoad) {
    for (Vec3 off : {Vec3(0.f, -40.f, 0.f), Vec3(420.f, 2.f, 0.f)}) {
        putCarAt(off);
        game.run(1.5);
        Vec3 at = car().transform().position();
        EXPECT_GT(at.y, -1.f) << off.x;
        EXPECT_LT(std::abs(at.x), 300.f) << off.x;
        EXPECT_GT(glm::dot(car().transform().up(), kUp), 0.9f) << off.x;
    }
}

// The pause panel's "ResetCar": the game runs on with the car upright on the road.
TEST_F(FreeRoamScene, ThePausePanelsResetCarPutsTheCarBackOnTheRoad) {
    car().get<RigidBody>()->teleport(Vec3(150.f, 1.f, 150.f),
                                     glm::angleAxis(glm::radians(180.f), Vec3(0, 0, 1)));
    game.run(0.5);
    ASSERT_TRUE(game.click("Paus"));
    ASSERT_TRUE(game.click("ResetCar"));
    EXPECT_FALSE(e().Find("pausPanel"));
    EXPECT_FLOAT_EQ(e().time().timeScale, 1.f);
    game.run(1.5);
    EXPECT_GT(glm::dot(car().transform().up(), kUp), 0.9f);
    const TrackPath& route = e().FindObjectOfType<TrackPathHolder>()->path;
    float offRoad = 1e9f;
    for (const PathPoint& p : route.points)
        offRoad = std::min(offRoad, glm::length(p.position - car().transform().position()));
    EXPECT_LT(offRoad, 1.5f);
}

// Driven into the pond from its side, the car splashes in, sinks and stops in the water instead of
// driving across it, and is put back on the road behind a fade.
TEST_F(FreeRoamScene, ACarDrivenIntoThePondSinksThereAndIsRescuedBehindAFade) {
    const Transform& pond = find("WaterZone0").transform();
    Vec3 across = pond.right();  // the pond is 70 m wide this way
    Quat facing = glm::quatLookAtRH(across, kUp);
    // The pond reaches 35 m to each side of its centre, so a start at 50 m leaves 15 m of ground
    // before the water.
    car().get<RigidBody>()->teleport(pond.position() - across * 50.f + Vec3(0.f, 0.8f, 0.f), facing);
    game.run(0.2);
    int splashes = 0;
    // Subscribed after the car has been placed and has settled, so that just the entry made by
    // driving is counted.
    car().get<VehicleController>()->events().waterEntry.add([&](const CarWaterEntry&) { ++splashes; });
    // At 22 m/s the 15 m to the shore take about 0.7 s, well inside the 2.5 s sampled below.
    car().get<RigidBody>()->setVelocity(across * 22.f);
    e().input().setScriptControl(DrivingControl::Throttle, true);
    // The extreme start values are replaced by the first sample. Without any sample, deepest would
    // stay at 1e9 and fail its check.
    float deepest = 1e9f, furthest = -1e9f, darkest = 0.f;
    auto* fade = e().FindObjectOfType<ScreenFade>();
    ASSERT_NE(fade, nullptr);
    for (int i = 0; i < 150; ++i) {
        game.run(1.0 / 60.0);
        Vec3 at = car().transform().position();
        // Frames near the rescue point are left out, because after the rescue the car's position
        // says nothing about how deep or how far it went in the pond.
        if (glm::length(at - find("RescuePoint0").transform().position()) > 5.f) {
            deepest = std::min(deepest, at.y);
            // The dot product gives the distance along the crossing: -50 at the start, 0 at the
            // centre and 35 at the far shore.
            furthest = std::max(furthest, glm::dot(at - pond.position(), across));
        }
        // Sampled every frame, as full black may last for just a few of them.
        darkest = std::max(darkest, fade->darkness());
    }
    // Scripted input stays held until it is released, so the throttle is let go before the results
    // are checked.
    e().input().setScriptControl(DrivingControl::Throttle, false);
    EXPECT_EQ(splashes, 1);
    EXPECT_LT(deepest, -0.5f);      // sank
    EXPECT_LT(furthest, 10.f);      // held back: not across the 35 m to the far shore
    EXPECT_FLOAT_EQ(darkest, 1.f);  // the move happened behind the black
    EXPECT_LT(glm::length(car().transform().position() - find("RescuePoint0").transform().position()), 3.f);
}

// The half-pipe carries the car: driven across the floor it rides up the far wall, rolls back
// down and is still on its wheels.
TEST_F(FreeRoamScene, TheHalfPipeCarriesACarUpItsWallAndBack) {
    GameObject* pipe = e().FindIncludingInactive("HalfPipe0");
    ASSERT_NE(pipe, nullptr);
    const Transform& t = pipe->transform();
    // The offset is given in the pipe's own axes and then rotated into the world: 5 m to the -z
    // side of the centre and 0.8 m up.
    Vec3 start = t.position() + t.rotation() * Vec3(0.f, 0.8f, -5.f);
    // Unrotated objects face -z, so the half turn makes the car face +z, across the floor and
    // towards the wall opposite its start.
    Quat facingFarWall = t.rotation() * glm::angleAxis(glm::radians(180.f), kUp);
    car().get<RigidBody>()->teleport(start, facingFarWall);
    e().input().setScriptControl(DrivingControl::Throttle, true);
    float highest = 0.f;
    // Five seconds of throttle to get up the wall, followed by three without it to roll back down.
    for (int i = 0; i < 300; ++i) {
        game.run(1.0 / 60.0);
        highest = std::max(highest, car().transform().position().y - t.position().y);
    }
    e().input().setScriptControl(DrivingControl::Throttle, false);
    game.run(3.0);
    // Undoing the pipe's rotation makes z the distance across it and y the height above its
    // origin, whatever way the pipe is turned in the map.
    Vec3 local = glm::inverse(t.rotation()) * (car().transform().position() - t.position());
    EXPECT_GT(highest, 2.f);                    // up the wall
    EXPECT_LT(std::abs(local.z), 12.f);         // not thrown out over the deck
    EXPECT_LT(local.y, 2.5f);                   // back down
    // The up vector's y is the cosine of the tilt, so 0.7 allows about 45 degrees.
    EXPECT_GT(car().transform().up().y, 0.7f);  // on its wheels
}

// The start car, flat out down the jump road, clears the water and lands on the far ramp.
TEST_F(FreeRoamScene, TheJumpRoadCarriesTheStartCarOverTheWater) {
    GameObject* water = e().FindIncludingInactive("WaterZone0");
    ASSERT_NE(water, nullptr);
    Vec3 pond = water->transform().position();
    Vec3 across = water->transform().forward();  // the pond's heading is the jump's direction
    // The car takes the pond's own rotation, since that heading is the direction of the jump, and
    // gets a run-up from 120 m before the centre.
    car().get<RigidBody>()->teleport(pond - across * 120.f + Vec3(0.f, 0.8f, 0.f),
                                     water->transform().rotation());
    e().input().setScriptControl(DrivingControl::Throttle, true);
    bool beyond = false, rescued = false;
    // Matches the start distance, so the first frame is not mistaken for a jump backwards.
    float progress = -120.f;
    for (int i = 0; i < 12 * 60 && !beyond; ++i) {
        game.run(1.0 / 60.0);
        float now = glm::dot(car().transform().position() - pond, across);
        // Losing 10 m in a single frame would mean a speed of 600 m/s, so just a teleport can
        // cause it. The flag stays set once raised.
        rescued = rescued || now < progress - 10.f;  // put back from the water
        progress = now;
        beyond = now > 40.f;
    }
    e().input().setScriptControl(DrivingControl::Throttle, false);
    // Read straight after the loop, while the car is still moving fast. stoi takes the leading
    // number and throws if the text does not begin with one.
    int shownKmh = std::stoi(find("SpeedText").get<Text>()->text);
    EXPECT_GT(shownKmh, 60);  // the speedometer follows the car
    EXPECT_TRUE(beyond);
    EXPECT_FALSE(rescued);
    EXPECT_GT(car().transform().up().y, 0.7f);
}

TEST_F(FreeRoamScene, NitroNeverDrainsInFreeRoam) {
    auto* booster = find("NOS").get<Booster_Zell>();
    ASSERT_NE(booster, nullptr);
    float full = booster->fillNos->fillAmount();
    booster->PointerDown();
    game.run(7.0);
    // Exact equality is intended: seven seconds with the button held must not change the fill at
    // all, not even by a rounding step.
    EXPECT_EQ(booster->fillNos->fillAmount(), full);
    EXPECT_TRUE(find("NOS").activeSelf());
    booster->PointerUp();
}

}  // namespace
}  // namespace sl
