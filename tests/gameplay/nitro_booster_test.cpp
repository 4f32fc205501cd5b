#include "gameplay/nitro_booster.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/physics/vehicle_controller.h"
#include "support/test_game.h"

namespace sl {
namespace {

// The smallest nitro set-up: car 0 with its upgrade keys, the chase camera, the driving controls and
// the nitro button with its gauge, in a scene of the given name.
struct Nitro {
    EngineHost e{EngineConfig{true, "", 1}};
    // These pointers are filled by the scene callback when StartWith loads the scene, and the
    // objects belong to the engine. The callback captures this, so a Nitro must stay where it was
    // built.
    Booster_Zell* booster = nullptr;
    VehicleController* vc = nullptr;
    VehicleCamera* camera = nullptr;
    DrivingControls* controls = nullptr;
    explicit Nitro(const std::string& scene) {
        e.scenes().Register(scene, [this](Engine& en) {
            GameObject& car = en.CreateObject("Car");
            car.setTag("Player");
            vc = &car.add<VehicleController>();
            car.add<VehicleCameraConfig>().chaseDistance = 7.f;
            // Starts hidden, so finding it later proves that a press switched it on.
            en.CreateObject("NosPartical").SetActive(false);
            camera = &en.CreateObject("drivingCamera").add<VehicleCamera>();
            camera->chaseDistance = 7.f;
            GameObject& racer = en.CreateObject("DrivingControls");
            controls = &racer.add<DrivingControls>();
            GameObject& nos = en.CreateObject("NOS");
            booster = &nos.add<Booster_Zell>();
            booster->racer = Ref<GameObject>(racer);
            booster->fillNos = Ref<Image>(en.CreateObject("fillNos", &nos).add<Image>());
            GameObject& bg = en.CreateObject("fillBg", &nos);
            booster->fillBg = Ref<Image>(bg.add<Image>());
            bg.SetActive(false);
        });
        e.prefs().SetInt("vehical", 0);
        e.prefs().SetInt("speed0", 100);
        e.prefs().SetInt("accel0", 20000);
        e.prefs().SetInt("Nitro0", 180);
        e.StartWith(0);
        // One frame lets the new components start before a test presses the button.
        test::advance(e, 1.0 / 60.0);
    }
    bool shown(const char* name) { return e.Find(name) != nullptr; }
};

TEST(Nitro, PressBoostsAndReleaseRestoresTheUpgradedValues) {
    Nitro n("LevelsScene");
    n.booster->PointerDown();
    EXPECT_EQ(n.vc->topSpeed(), 180.f);
    EXPECT_EQ(n.vc->engineTorque(), 25000.f);
    EXPECT_TRUE(n.controls->boostPressed);
    EXPECT_TRUE(n.shown("NosPartical"));
    EXPECT_TRUE(n.shown("fillBg"));
    // A marker value: a repeated press that applied the boost again would overwrite it. The
    // release then has to restore 20000 from accel0, not the torque it finds.
    n.vc->setEngineTorque(1.f);
    n.booster->PointerDown();  // a second pointer: no second torque kick
    EXPECT_EQ(n.vc->engineTorque(), 1.f);
    n.booster->PointerUp();
    EXPECT_EQ(n.vc->topSpeed(), 100.f);
    EXPECT_EQ(n.vc->engineTorque(), 20000.f);
    EXPECT_FALSE(n.controls->boostPressed);
    EXPECT_FALSE(n.shown("NosPartical"));
}

TEST(Nitro, TheGaugeDrainsInLevelsButNotInFreeRoam) {
    const struct {
        const char* scene;
        bool drains;
    } cases[] = {{"LevelsScene", true}, {"ImpossibleStunts", true}, {"FreeMode", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Nitro n(c.scene);
        n.booster->PointerDown();
        // The gauge must last 5.8 s and be empty by 6.0 s, which brackets the drain time without
        // fixing the exact frame.
        test::advance(n.e, 5.8);
        EXPECT_EQ(n.shown("NOS"), true);
        test::advance(n.e, 0.2);
        if (c.drains) {
            EXPECT_FLOAT_EQ(n.booster->fillNos->fillAmount(), 0.f);
            EXPECT_FALSE(n.shown("NOS"));
            EXPECT_FALSE(n.shown("fillBg"));
            EXPECT_EQ(n.vc->topSpeed(), 100.f);  // boost is off
        } else {
            // In free roam the gauge stays full and the boost holds for as long as the button is
            // pressed.
            EXPECT_FLOAT_EQ(n.booster->fillNos->fillAmount(), 1.f);
            EXPECT_EQ(n.vc->topSpeed(), 180.f);
        }
    }
}

TEST(Nitro, TheChaseCameraPullsBackPerFrameAndComesBack) {
    Nitro n("LevelsScene");
    n.booster->PointerDown();
    test::advance(n.e, 10.0 / 60.0);
    EXPECT_NEAR(n.camera->chaseDistance, 7.f + 10 * 0.11f, 1e-3f);
    test::advance(n.e, 1.0);
    // The pull-back stops at the first step past 12, so it may overshoot by less than one step: 46
    // frames give 7 + 46 * 0.11 = 12.06.
    EXPECT_GT(n.camera->chaseDistance, 12.f);
    EXPECT_LE(n.camera->chaseDistance, 12.f + 0.11f + 1e-3f);
    n.booster->PointerUp();
    test::advance(n.e, 10.0 / 60.0);
    // Measured between two moments of the return, so the exact peak does not matter: ten frames
    // bring the camera 0.7 closer.
    float pulled = n.camera->chaseDistance;
    test::advance(n.e, 10.0 / 60.0);
    EXPECT_NEAR(pulled - n.camera->chaseDistance, 10 * 0.07f, 1e-3f);
    test::advance(n.e, 3.0);
    EXPECT_LE(n.camera->chaseDistance, 7.f);
    // The return likewise ends on the first step at or below 7, at most 0.07 under it.
    EXPECT_GT(n.camera->chaseDistance, 7.f - 0.07f - 1e-3f);
}

TEST(Nitro, TheNitroControlWorksTheButton) {
    Nitro n("LevelsScene");
    // No pointer event is sent; the booster picks up the held control by itself within one frame.
    n.e.input().setScriptControl(DrivingControl::Nitro, true);
    test::advance(n.e, 1.0 / 60.0);
    EXPECT_EQ(n.vc->topSpeed(), 180.f);
    EXPECT_TRUE(n.booster->IsFillAmount);
    n.e.input().setScriptControl(DrivingControl::Nitro, false);
    test::advance(n.e, 1.0 / 60.0);
    EXPECT_EQ(n.vc->topSpeed(), 100.f);
    EXPECT_FALSE(n.booster->IsFillAmount);
}

TEST(Nitro, ACarWithoutUpgradeKeysBoostsWithTheLastUpgradeCarsValues) {
    Nitro n("LevelsScene");
    // The prefs change after the scene has started, so the booster has to read them when pressed
    // and released. Car 10 has no keys of its own here and takes those of car 9.
    n.e.prefs().SetInt("vehical", 10);
    n.e.prefs().SetInt("Nitro9", 200);
    n.e.prefs().SetInt("speed9", 150);
    n.e.prefs().SetInt("accel9", 24000);
    n.booster->PointerDown();
    EXPECT_EQ(n.vc->topSpeed(), 200.f);
    n.booster->PointerUp();
    EXPECT_EQ(n.vc->topSpeed(), 150.f);
    EXPECT_EQ(n.vc->engineTorque(), 24000.f);
}

}  // namespace
}  // namespace sl
