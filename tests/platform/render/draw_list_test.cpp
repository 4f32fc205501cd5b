#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/render/mesh_builders.h"

namespace sl {
namespace {

// A camera at the origin looking down -Z and one box per case.
struct View {
    EngineHost e;
    Camera* camera = nullptr;
    View() {
        GameObject& cam = e.CreateObject("Camera");
        camera = &cam.add<Camera>();
        camera->farClip = 200.f;
    }
    // Returns the renderer so that a test can go on to change the object, for example switch it
    // off.
    MeshRenderer& box(const std::string& name, Vec3 at) {
        GameObject& o = e.CreateObject(name);
        o.transform().localPosition = at;
        return o.add<MeshRenderer>(boxMesh(Vec3(1.f)), Material{});
    }
    std::vector<std::string> visible() {
        std::vector<DrawItem> items;
        buildDrawList(e, viewOf(*camera, 16.f / 9.f), items);
        std::vector<std::string> names;
        for (auto& i : items) names.push_back(i.renderer->gameObject().name());
        return names;
    }
};

TEST(DrawList, KeepsWhatTheCameraSeesNearestFirst) {
    View v;
    // Added before the near box, so the expected order cannot come from the order of creation.
    v.box("far", {0.f, 0.f, -50.f});
    v.box("near", {0.f, 0.f, -5.f});
    v.box("behind", {0.f, 0.f, 10.f});
    v.box("beyondFarClip", {0.f, 0.f, -400.f});
    // Only 5 m ahead but 100 m to the side, about 87 degrees off the view axis.
    v.box("offToTheSide", {100.f, 0.f, -5.f});
    v.box("switchedOff", {0.f, 0.f, -8.f}).gameObject().SetActive(false);
    EXPECT_EQ(v.visible(), (std::vector<std::string>{"near", "far"}));
}

TEST(DrawList, TheGroundComesAfterEveryOtherOpaquePartAndBeforeTheSeeThroughOnes) {
    View v;
    v.box("ground", {0.f, -1.f, -2.f}).ground = true;
    v.box("far", {0.f, 0.f, -50.f});
    v.box("near", {0.f, 0.f, -5.f});
    v.box("glass", {0.f, 0.f, -6.f}).material().color.a = 0.5f;
    EXPECT_EQ(v.visible(), (std::vector<std::string>{"near", "far", "ground", "glass"}));
}

TEST(DrawList, CamerasRenderByDepthWhileEnabled) {
    EngineHost e;
    auto add = [&](const char* name, int depth) -> Camera& {
        Camera& c = e.CreateObject(name).add<Camera>();
        c.depth = depth;
        return c;
    };
    Camera& top = add("top", 5);
    Camera& main = add("main", 0);
    add("off", 1).setEnabled(false);
    EXPECT_EQ(activeCameras(e), (std::vector<const Camera*>{&main, &top}));
}

}  // namespace
}  // namespace sl
