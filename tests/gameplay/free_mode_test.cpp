#include <gtest/gtest.h>

#include "gameplay/free_mode_controller.h"
#include "gameplay/player_controller.h"
#include "platform/engine/engine_host.h"
#include "platform/physics/vehicle_controller.h"
#include "scenes/service_objects.h"
#include "support/test_game.h"

namespace sl {
namespace {

// The smallest free-roam scene: two cars, three gift places, the panels and a countdown label.
struct FreeRoam {
    EngineHost e;
    // Set by the scene loader, so after the scene is loaded again it points to the new controller.
    freeModeController_Zell* c = nullptr;
    explicit FreeRoam(bool giftAppears = false, unsigned seed = 3, int selectedCar = 1)
        : e(EngineConfig{true, "", seed}) {
        // The loader captures this and runs again at a reload, so the FreeRoam object must stay
        // where it was built for as long as its engine lives.
        e.scenes().Register("FreeMode", [this, giftAppears](Engine& en) {
            addServiceObjects(en);
            GameObject& root = en.CreateObject("freeModeController");
            c = &root.add<freeModeController_Zell>();
            for (int i = 0; i < 2; ++i) {
                GameObject& car = en.CreateObject("Car" + std::to_string(i));
                car.add<VehicleController>();
                // Both cars start hidden, so a car found active later was switched on by the
                // controller.
                car.SetActive(false);
                c->vehicals.push_back(car);
            }
            for (int i = 0; i < 3; ++i) {
                GameObject& p = en.CreateObject("giftPos" + std::to_string(i));
                p.transform().localPosition = {100.f * i, 0, 0};
                c->giftPos.push_back(p);
            }
            // The prefab only sets the tag, which is all that gift() needs to find the placed box.
            c->giftBox = Prefab{"GiftBox", [](GameObject& g) { g.setTag("Gift"); }};
            // The waits are all equal, so the tests can rely on five seconds whichever entry the
            // controller uses.
            c->giftApearTime = {5.f, 5.f, 5.f};
            c->coins = {100, 200, 300};
            c->stars = {1, 2, 3};
            c->scors = {10, 20, 30};
            c->skyboxes = {"day", "sunset", "night"};
            auto panel = [&](const char* n) {
                GameObject& o = en.CreateObject(n);
                o.SetActive(false);
                return Ref<GameObject>(o);
            };
            c->girlPanel = panel("girlPanel");
            c->rewardPanel = panel("rewardPanel");
            c->pausPanel = panel("pausPanel");
            c->TimerText = Ref<Text>(en.CreateObject("TimerText").add<Text>());
            c->rewardText = Ref<Text>(en.CreateObject("rewardText").add<Text>());
            c->isgiftapear = giftAppears;
        });
        // These values have to be stored before StartWith, because the controller reads them while
        // the scene starts. Only car 1 gets upgrade keys here.
        e.prefs().SetInt("vehical", selectedCar);
        e.prefs().SetInt("speed1", 110);
        e.prefs().SetFloat("steering1", 34.f);
        e.prefs().SetInt("accel1", 21000);
        e.StartWith(0);
    }
    // Gives null while no gift is placed, which the tests use as the sign that nothing has
    // appeared.
    GameObject* gift() { return e.FindWithTag("Gift"); }
};

TEST(FreeRoam, TheSelectedCarGetsItsUpgradeValues) {
    FreeRoam f;
    auto* car = f.e.FindIncludingInactive("Car1");
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FALSE(f.e.FindIncludingInactive("Car0")->activeSelf());
    auto* vc = car->get<VehicleController>();
    EXPECT_EQ(vc->topSpeed(), 110.f);
    EXPECT_EQ(vc->maxSteeringAngle(), 34.f);
    EXPECT_EQ(vc->engineTorque(), 21000.f);
    EXPECT_NE(f.e.renderSettings().skybox, "night");  // the last sky is never drawn
    EXPECT_EQ(f.e.prefs().GetInt("CarControl"), 0);
    EXPECT_FALSE(f.e.prefs().HasKey("CivicUnlock"));
}

TEST(FreeRoam, ACarWithoutUpgradeKeysDrivesWithTheLastUpgradeCarsValues) {
    // Car 10 has no keys of its own: like a level, free roam gives it car 9's, never zeros.
    FreeRoam f(false, 3, 10);
    // The fixture has already stored 110, 34 and 21000 for car 1. The values for car 9 differ from
    // these, so the checks can tell which set was used.
    f.e.prefs().SetInt("speed9", 150);
    f.e.prefs().SetFloat("steering9", 40.f);
    f.e.prefs().SetInt("accel9", 24000);
    // The car 9 keys were written after the first load, so the scene is loaded again to have them
    // read. The frame after it lets the load take effect.
    f.e.scenes().LoadScene("FreeMode");
    test::advance(f.e, 1.0 / 60.0);
    // Index 10 lies beyond the two cars of this scene, and the last one, Car1, is expected to
    // receive the values.
    auto* vc = f.e.FindIncludingInactive("Car1")->get<VehicleController>();
    EXPECT_EQ(vc->topSpeed(), 150.f);
    EXPECT_EQ(vc->maxSteeringAngle(), 40.f);
    EXPECT_EQ(vc->engineTorque(), 24000.f);
}

TEST(FreeRoam, AGiftIsPlacedAfterTheWaitAndTheCycleRestoresTheTimeScale) {
    FreeRoam f;
    test::advance(f.e, 4.9);
    EXPECT_EQ(f.gift(), nullptr);
    EXPECT_EQ(f.c->TimerText->text, "0 : 00");  // 0.1 s left, rounded to whole seconds
    // 5.1 s in total, just past the five-second wait.
    test::advance(f.e, 0.2);
    ASSERT_NE(f.gift(), nullptr);
    EXPECT_FLOAT_EQ(f.e.time().timeScale, 0.2f);
    EXPECT_TRUE(f.c->girlPanel->activeSelf());
    EXPECT_FALSE(f.c->countTimer);
    f.c->girlOk();
    EXPECT_FLOAT_EQ(f.e.time().timeScale, 1.f);
    EXPECT_TRUE(f.c->isGirl);
    f.e.time().timeScale = 0.3f;  // the car's touch slows the game
    // The reward panel opens but the slowed time scale stays as it was. Only RewardOK brings it
    // back to 1 and starts the next countdown from 5.
    f.c->GiftReward();
    f.e.Frame(1.0 / 60);
    EXPECT_EQ(f.gift(), nullptr);
    EXPECT_TRUE(f.c->rewardPanel->activeSelf());
    EXPECT_FLOAT_EQ(f.e.time().timeScale, 0.3f);
    f.c->RewardOK();
    EXPECT_FLOAT_EQ(f.e.time().timeScale, 1.f);
    EXPECT_TRUE(f.c->countTimer);
    EXPECT_FLOAT_EQ(f.c->timer, 5.f);
}

TEST(FreeRoam, GiftsGrantEachKindIntoItsTotal) {
    // The kind of reward is random, so seeds are tried one after another until coins, stars and
    // score have each come up. If 39 seeds are not enough, the check after the loop fails.
    bool seen[3] = {};
    for (unsigned seed = 1; seed < 40 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        // A new game for each seed, so the totals always start from the values set below.
        FreeRoam f(false, seed);
        f.e.prefs().SetInt("earn", 1000);
        f.e.prefs().SetInt("TotalStars", 5);
        f.e.prefs().SetInt("Score", 50);
        f.c->GiftReward();
        int k = f.c->randomReward;
        seen[k] = true;
        const char* key[] = {"earn", "TotalStars", "Score"};
        const char* suffix[] = {" Coins", " Stars", " Score"};
        int before[] = {1000, 5, 50};
        // The amount is worked out from the saved total and then compared with the text and the
        // list. If coins go from 1000 to 1200, the text must say 200 Coins and 200 must be in the
        // coins list.
        int gained = f.e.prefs().GetInt(key[k]) - before[k];
        EXPECT_EQ(f.c->rewardText->text,
                  "Congratulations!. You achieved a " + std::to_string(gained) + suffix[k]);
        const std::vector<int>& amounts = k == 0 ? f.c->coins : k == 1 ? f.c->stars : f.c->scors;
        EXPECT_NE(std::find(amounts.begin(), amounts.end(), gained), amounts.end());
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(FreeRoam, PauseFreezesTheCountdownAndResumeContinues) {
    FreeRoam f;
    test::advance(f.e, 1.0);
    // ButtonClick goes by the name of the object it is given, so a bare object with the right name
    // stands for the button.
    GameObject& paus = f.e.CreateObject("Paus");
    f.c->ButtonClick(paus);
    EXPECT_TRUE(f.e.audio().paused);
    float frozen = f.c->timer;
    // Ten seconds is longer than the whole wait, so a countdown that still ran would have placed a
    // gift by now.
    test::advance(f.e, 10.0);
    EXPECT_FLOAT_EQ(f.c->timer, frozen);
    EXPECT_EQ(f.gift(), nullptr);
    GameObject& resume = f.e.CreateObject("Resume");
    f.c->ButtonClick(resume);
    test::advance(f.e, 1.0);
    // The tolerance of 0.02 s is a little more than one frame at 60 frames a second.
    EXPECT_NEAR(f.c->timer, frozen - 1.f, 0.02f);
    EXPECT_FALSE(f.e.audio().paused);
}

TEST(FreeRoam, WithIsgiftapearSetNoGiftIsEverPlaced) {
    FreeRoam f(true);
    // Thirty seconds would be enough for six waits of five seconds.
    test::advance(f.e, 30.0);
    EXPECT_EQ(f.gift(), nullptr);
    EXPECT_FALSE(f.c->countTimer);
}

TEST(FreeRoam, SteeringChoiceButtonsAndTheWheelModeThatIsLeftAlone) {
    FreeRoam f;
    GameObject& tilt = f.e.CreateObject("Tilday");
    f.c->ButtonClick(tilt);
    EXPECT_EQ(f.e.prefs().GetInt("CarControl"), 1);
    EXPECT_TRUE(SteeringSettings::useAccelerometer.get());
    GameObject& lr = f.e.CreateObject("LRbtn");
    f.c->ButtonClick(lr);
    EXPECT_FALSE(SteeringSettings::useAccelerometer.get());
    // Wheel mode is set by hand together with its stored value 3, to show that carControl() does
    // not switch the wheel off.
    SteeringSettings::useSteeringWheel = true;
    f.e.prefs().SetInt("CarControl", 3);
    f.c->carControl();
    EXPECT_TRUE(SteeringSettings::useSteeringWheel.get());
    GameObject& other = f.e.CreateObject("Nonsense");
    f.c->ButtonClick(other);  // any other name does nothing
    EXPECT_EQ(f.e.prefs().GetInt("CarControl"), 3);
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// Leaving the gift's zone and entering it again before its reward arrives grants one reward.
TEST(FreeRoam, AGiftTouchedTwiceBeforeItsRewardPaysOnce) {
    test::Game g("FreeMode");
    auto* roam = freeModeController_Zell::instance.get();
    ASSERT_NE(roam, nullptr);
    // With every amount at 1 the sum of the three totals grows by one for each reward, whichever
    // kind is drawn.
    roam->coins = roam->stars = roam->scors = {1, 1, 1};
    ASSERT_NE(playercontroller::instance.get(), nullptr);
    playercontroller& car = *playercontroller::instance;
    GameObject& gift = g.e().Instantiate(roam->giftBox, Vec3(500.f, 0.f, 500.f), Quat(1, 0, 0, 0));
    // The gift was created by the test and not by the countdown, so the controller has to be told
    // which object is its current gift.
    roam->gift = Ref<GameObject>(gift);
    auto total = [&] {
        return g.prefs().GetInt("earn") + g.prefs().GetInt("TotalStars") + g.prefs().GetInt("Score");
    };
    int before = total();
    car.OnTriggerEnter(gift);
    // A short step that keeps the second entry ahead of the first reward. The full second further
    // down leaves time for a second payment to show, if there were one.
    g.run(0.05);
    car.OnTriggerExit(gift);
    car.OnTriggerEnter(gift);
    g.run(1.0);
    EXPECT_EQ(total() - before, 1);
}

}  // namespace
}  // namespace sl
