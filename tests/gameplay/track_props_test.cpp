#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "gameplay/back_camera_view.h"
#include "gameplay/camera_move.h"
#include "gameplay/hurdle_mover.h"
#include "gameplay/light_behavior_auto.h"
#include "gameplay/nos_rotator.h"
#include "gameplay/rotator.h"
#include "gameplay/scroll_texture.h"
#include "gameplay/sprite_changer.h"
#include "platform/engine/engine_host.h"
#include "platform/render/render_components.h"
#include "platform/ui/image.h"
#include "support/test_game.h"

namespace sl {
namespace {

// One scene holding whatever the test puts in it.
struct Props {
    EngineHost e{EngineConfig{true, "", 5}};
    std::function<void(Engine&)> content;
    explicit Props(std::function<void(Engine&)> build) : content(std::move(build)) {
        // The callback captures this, so a Props must stay where it was constructed. Registration
        // has to come before StartWith(0), which picks the scene by index.
        e.scenes().Register("Props", [this](Engine& en) { content(en); });
        e.StartWith(0);
    }
    void run(double s) { test::advance(e, s); }
    GameObject& get(const char* name) { return *e.FindIncludingInactive(name); }
};

// Folds angles above 180 into negative ones: 340 comes back as -20.
float yaw(GameObject& o) {
    float y = o.transform().eulerAngles().y;
    return y > 180.f ? y - 360.f : y;
}

TEST(TrackProps, SpinnersTurnPerFrameOrPerSecond) {
    Props p([](Engine& e) {
        e.CreateObject("Hurdle").add<HurdleMover_Zell>().speed = 2.f;
        Rotator& r = e.CreateObject("Spinner").add<Rotator>();
        r.direction = {0.f, 1.f, 0.f};
        r.speed = 1.5f;
        e.CreateObject("Pickup").add<NosRotator_Zell>();
    });
    p.run(0.5);  // 30 frames
    // 2 degrees a frame over 30 frames gives 60, and 1.5 a frame gives 45. The pickup's 35 in half
    // a second fits 70 degrees per second.
    EXPECT_NEAR(yaw(p.get("Hurdle")), 60.f, 0.5f);
    EXPECT_NEAR(yaw(p.get("Spinner")), 45.f, 0.5f);
    EXPECT_NEAR(yaw(p.get("Pickup")), 35.f, 1.5f);
}

TEST(TrackProps, TheLightFollowsItsCurveAndRestartsWhenEnabled) {
    Props p([](Engine& e) {
        GameObject& lamp = e.CreateObject("Lamp");
        lamp.add<Light>();
        LightBehaviorAuto& l = lamp.add<LightBehaviorAuto>();
        l.LightCurve.keys = {{0.f, 0.f}, {1.f, 1.f}};
        l.GraphScaleX = 2.f;
        l.GraphScaleY = 1.f;
    });
    Light& light = *p.get("Lamp").get<Light>();
    p.run(1.0);
    EXPECT_NEAR(light.intensity, 0.5f, 0.02f);
    p.run(0.9);
    EXPECT_NEAR(light.intensity, 0.95f, 0.02f);
    // The clock is now at 2.5 s on a curve stretched to 2 s, so it reads 0.5 s into the second
    // pass: 0.5 / 2 = 0.25.
    p.run(0.6);
    EXPECT_NEAR(light.intensity, 0.25f, 0.05f);  // started over
    p.get("Lamp").SetActive(false);
    p.get("Lamp").SetActive(true);
    p.run(1.0 / 60.0);
    // One frame into a restarted curve is 1/60 / 2, about 0.008; without the restart it would be
    // near 0.26.
    EXPECT_LT(light.intensity, 0.02f);
}

TEST(TrackProps, TheTextureScrollsWithGameTime) {
    Props p([](Engine& e) {
        GameObject& belt = e.CreateObject("Belt");
        belt.add<MeshRenderer>();
        belt.add<ScrollTexture>().m_XValue = 0.5f;
    });
    p.run(4.0);
    Vec2 offset = p.get("Belt").get<MeshRenderer>()->material().textureOffset;
    EXPECT_NEAR(offset.x, 2.f, 0.01f);
    EXPECT_FLOAT_EQ(offset.y, 0.f);
}

TEST(TrackProps, PromotionIconsCycleAmongTheirSprites) {
    Props p([](Engine& e) {
        for (const char* name : {"PromoGame1", "PromoGame2", "Other"}) {
            GameObject& b = e.CreateObject(name);
            b.add<Image>().sprite = "none";
            b.add<SpriteChanger>().sprites = {"a", "b", "c", "d", "e", "f", "g"};
        }
    });
    std::set<std::string> first, second;
    for (int i = 0; i < 40; ++i) {
        p.run(2.2);
        first.insert(p.get("PromoGame1").get<Image>()->sprite);
        second.insert(p.get("PromoGame2").get<Image>()->sprite);
    }
    EXPECT_GT(first.size(), 4u);
    EXPECT_LE(second.size(), 4u);
    // The text comparison also rejects the initial "none", so the picture must have changed before
    // the first sample.
    for (const std::string& s : second) EXPECT_LT(s, "e");
    EXPECT_EQ(p.get("Other").get<Image>()->sprite, "none");
}

TEST(Cameras, DragTurnsThePlayerCarAfterTheSetUp) {
    Props p([](Engine& e) {
        e.CreateObject("Car").setTag("Player");
        GameObject& cam = e.CreateObject("ShowCamera");
        cam.add<Camera>();
        cam.add<CameraMove_Zell>().canDrag = true;
    });
    p.run(0.35);
    ASSERT_TRUE(CameraMove_Zell::instance);
    EXPECT_NEAR(yaw(p.get("Car")), 15.f, 0.01f);
    Touch t;
    t.phase = TouchPhase::Moved;
    t.deltaPosition = {10.f, 0.f};
    p.e.input().setTouches({t});
    // Calling Update directly applies the touch once, with no further frame: 15 - 35 = -20, which
    // yaw() reports instead of 340.
    CameraMove_Zell::instance->Update();
    EXPECT_NEAR(yaw(p.get("Car")), -20.f, 0.01f);  // a further 35 degrees
}

TEST(Cameras, TheBackViewFollowsItsFlag) {
    Props p([](Engine& e) {
        GameObject& back = e.CreateObject("BackCamera");
        back.add<Camera>();
        back.add<BackCameraView_Zell>();
    });
    p.run(0.05);
    Camera& camera = *p.get("BackCamera").get<Camera>();
    EXPECT_FALSE(camera.enabled());
    BackCameraView_Zell::instance->isCamera = true;
    p.run(0.05);
    EXPECT_TRUE(camera.enabled());
}

}  // namespace
}  // namespace sl
