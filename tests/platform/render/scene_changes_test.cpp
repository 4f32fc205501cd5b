#include "platform/render/scene_changes.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine_host.h"
#include "platform/render/mesh_builders.h"

namespace sl {
namespace {

using Kind = SceneChange::Kind;

// A camera at the origin looking down -Z over a floor, a box ahead of it and one off to the left.
struct Scene {
    EngineHost e;
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    MeshRenderer* other = nullptr;
    SceneChangeTracker tracker;
    static constexpr int kW = 1280, kH = 720;

    Scene() {
        GameObject& cam = e.CreateObject("Camera");
        camera = &cam.add<Camera>();
        add("floor", {0.f, -2.f, -20.f}, {40.f, 0.2f, 40.f});
        box = &add("box", {0.f, 0.f, -10.f}, Vec3(1.f));
        other = &add("other", {-4.f, 0.f, -12.f}, Vec3(1.f));
    }
    MeshRenderer& add(const std::string& name, Vec3 at, Vec3 size) {
        GameObject& o = e.CreateObject(name);
        o.transform().localPosition = at;
        return o.add<MeshRenderer>(boxMesh(size), Material{});
    }
    SceneChange look(bool shadows = false) { return tracker.update(e, kW, kH, shadows); }
    // Where a world point shows on the screen, in pixels.
    Vec2 onScreen(Vec3 p) const {
        // Dividing by w gives -1 to 1, then halving and adding 0.5 gives 0 to 1, scaled to pixels.
        // The box centre (0, 0, -10) lands on (640, 360). Points must be in front of the camera,
        // where w is positive.
        Vec4 c = viewOf(*camera, static_cast<float>(kW) / kH).viewProjection * Vec4(p, 1.f);
        return (Vec2(c) / c.w * 0.5f + 0.5f) * Vec2(kW, kH);
    }
};

TEST(SceneChanges, NothingChangedIsNothingAndTheFirstLookIsEverything) {
    Scene s;
    EXPECT_EQ(s.look().kind, Kind::All);
    EXPECT_EQ(s.look().kind, Kind::None);
    EXPECT_EQ(s.look().kind, Kind::None);
    // Dropping the remembered state makes the next look count as a first one, though the scene is
    // the same.
    s.tracker.forget();
    EXPECT_EQ(s.look().kind, Kind::All);
}

TEST(SceneChanges, AnObjectsChangeIsTheAreaItCoveredAndCovers) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        // The second point is the centre of an object the change leaves alone, so an area grown to
        // the whole screen would fail.
        Vec3 mustCover, mustNotCover;
    };
    const Case cases[] = {
        {"it moves: old and new place",
         [](Scene& s) { s.box->transform().localPosition.x += 2.f; },
         {2.f, 0.f, -10.f},
         {-4.f, 0.f, -12.f}},
        {"it turns",
         [](Scene& s) {
             s.box->transform().Rotate({0.f, 30.f, 0.f});
         },
         {0.f, 0.f, -10.f},
         {-4.f, 0.f, -12.f}},
        {"its paint changes",
         [](Scene& s) { s.other->material().color.g = 0.2f; },
         {-4.f, 0.f, -12.f},
         {0.f, 0.f, -10.f}},
        {"it is hidden",
         [](Scene& s) { s.other->gameObject().SetActive(false); },
         {-4.f, 0.f, -12.f},
         {0.f, 0.f, -10.f}},
        {"one appears",
         [](Scene& s) {
             s.add("new", {3.f, 1.f, -9.f}, Vec3(0.5f));
         },
         {3.f, 1.f, -9.f},
         {-4.f, 0.f, -12.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.look();
        c.change(s);
        SceneChange change = s.look();
        ASSERT_EQ(change.kind, Kind::Area);
        EXPECT_TRUE(change.area.contains(s.onScreen(c.mustCover)));
        EXPECT_FALSE(change.area.contains(s.onScreen(c.mustNotCover)));
        EXPECT_GE(change.area.min.x, 0.f);
        EXPECT_LE(change.area.max.y, static_cast<float>(Scene::kH));
        // A change is reported once: this look already compares with the changed scene.
        EXPECT_EQ(s.look().kind, Kind::None);
    }
}

TEST(SceneChanges, ACameraTheLightOrTheLookChangingIsEverything) {
    // The last two cases move only an object. With its centre at z = 0.5 the unit box spans z = 0
    // to 1, at and behind the eye, where it has no bounded place on the screen. At z = -0.9 its
    // near face is 0.4 m away and covers so much that an area is not worth keeping.
    const std::pair<const char*, std::function<void(Scene&)>> changes[] = {
        {"the camera turns",
         [](Scene& s) {
             s.camera->transform().Rotate({0.f, 1.f, 0.f});
         }},
        {"the camera zooms", [](Scene& s) { s.camera->fieldOfView = 40.f; }},
        {"the sky changes", [](Scene& s) { s.e.renderSettings().skybox = "night"; }},
        {"the fog changes", [](Scene& s) { s.e.renderSettings().fogStart = 10.f; }},
        {"an object passes behind the camera", [](Scene& s) { s.box->transform().localPosition.z = 0.5f; }},
        {"most of the screen changes", [](Scene& s) { s.box->transform().localPosition.z = -0.9f; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Scene s;
        s.look();
        change(s);
        EXPECT_EQ(s.look().kind, Kind::All);
    }
    Scene s;
    s.look();
    // Only the window size differs here, and that alone is enough.
    EXPECT_EQ(s.tracker.update(s.e, 1024, 768, false).kind, Kind::All);
}

TEST(SceneChanges, WithShadowsTheAreaReachesWhereTheShadowFalls) {
    for (bool shadows : {true, false}) {
        SCOPED_TRACE(shadows ? "shadows" : "no shadows");
        Scene s;
        GameObject& sun = s.e.CreateObject("Sun");
        sun.transform().localRotation = eulerDegrees(-45.f, 90.f, 0.f);  // from the right, falling left
        sun.add<Light>();
        s.look(shadows);
        // At 45 degrees a shadow moves left as far as it falls. From the box centre at y = 0 to
        // the floor's top at -1.9 that is 1.9, so the point checked at x = -2 lies in the shadow
        // and well clear of the box itself.
        s.box->transform().localPosition.y += 0.5f;
        SceneChange change = s.look(shadows);
        ASSERT_EQ(change.kind, Kind::Area);
        // The box's shadow lies on the floor to its left.
        EXPECT_EQ(change.area.contains(s.onScreen({-2.f, -1.9f, -10.f})), shadows);
    }
}

}  // namespace
}  // namespace sl
