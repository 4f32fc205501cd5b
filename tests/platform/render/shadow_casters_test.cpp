#include "platform/render/shadow_casters.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/render/mesh_builders.h"

namespace sl {
namespace {

// Casters as the draw list hands them over: one part each, its renderer and world matrix.
struct Casters {
    EngineHost e;
    std::vector<MeshRenderer*> renderers;
    Mat4 light = glm::ortho(-40.f, 40.f, -40.f, 40.f, 0.1f, 240.f);
    ShadowCasterSplit split;

    MeshRenderer& add(Vec3 at) {
        GameObject& o = e.CreateObject("caster" + std::to_string(renderers.size()));
        o.transform().localPosition = at;
        renderers.push_back(&o.add<MeshRenderer>(boxMesh(Vec3(1.f)), Material{}));
        return *renderers.back();
    }
    std::vector<DrawItem> items(const std::vector<MeshRenderer*>& shown) const {
        std::vector<DrawItem> out;
        for (MeshRenderer* r : shown) {
            DrawItem d;
            d.renderer = r;
            d.mesh = r->mesh.get();
            d.model = r->transform().localToWorld();
            worldBounds(*r->mesh, d.model, d.worldMin, d.worldMax);
            d.indexCount = static_cast<uint32_t>(r->mesh->indices.size());
            out.push_back(d);
        }
        return out;
    }
    bool frame() { return split.update(items(renderers), light); }
};

TEST(ShadowCasters, TheStillMapIsDrawnOnceWhileNothingChanges) {
    Casters c;
    c.add({0.f, 0.f, 0.f});
    c.add({5.f, 0.f, 0.f});
    EXPECT_TRUE(c.frame());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(c.frame());
    EXPECT_EQ(c.split.still().size(), 2u);
    EXPECT_TRUE(c.split.moving().empty());
}

TEST(ShadowCasters, WhatChangesRedrawsTheStillMapOnce) {
    struct Case {
        const char* what;
        void (*change)(Casters&);
        size_t still, moving;
    };
    const Case cases[] = {
        {"a caster moves: it joins the moving ones",
         [](Casters& c) { c.renderers[1]->transform().localPosition.x += 1.f; }, 1, 1},
        {"a caster goes", [](Casters& c) { c.renderers.pop_back(); }, 1, 0},
        {"a caster appears",
         [](Casters& c) {
             c.add({9.f, 0.f, 0.f});
         },
         3, 0},
        {"the light box moves", [](Casters& c) { c.light = glm::translate(c.light, Vec3(8.f, 0.f, 0.f)); }, 2,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Casters c;
        c.add({0.f, 0.f, 0.f});
        c.add({5.f, 0.f, 0.f});
        c.frame();
        c.frame();
        k.change(c);
        EXPECT_TRUE(c.frame());
        EXPECT_FALSE(c.frame());
        EXPECT_EQ(c.split.still().size(), k.still);
        EXPECT_EQ(c.split.moving().size(), k.moving);
    }
}

TEST(ShadowCasters, AMovingCasterStaysMovingAndCostsTheStillMapNothing) {
    Casters c;
    c.add({0.f, 0.f, 0.f});
    MeshRenderer& car = c.add({5.f, 0.f, 0.f});
    c.frame();
    car.transform().localPosition.z += 1.f;
    EXPECT_TRUE(c.frame());  // it leaves the still map
    for (int i = 0; i < 3; ++i) {
        car.transform().localPosition.z += 1.f;
        EXPECT_FALSE(c.frame());
        ASSERT_EQ(c.split.moving().size(), 1u);
        EXPECT_EQ(c.split.moving()[0].renderer, &car);
    }
    // Parked: still drawn with the moving ones, no redraw of the still map.
    EXPECT_FALSE(c.frame());
    EXPECT_EQ(c.split.moving().size(), 1u);
    c.split.reset();
    EXPECT_TRUE(c.frame());
    EXPECT_EQ(c.split.still().size(), 2u);
}

// Casters that leave the light box make room for those that come in, which start out still and in
// need of the still map, the one that left included, whatever it did before.
TEST(ShadowCasters, ACasterComingIntoTheLightBoxStartsAfresh) {
    Casters c;
    c.add({0.f, 0.f, 0.f});
    MeshRenderer& car = c.add({5.f, 0.f, 0.f});
    c.frame();
    car.transform().localPosition.z += 1.f;
    c.frame();
    c.renderers.pop_back();
    EXPECT_FALSE(c.frame());  // it was not in the still map
    c.add({9.f, 0.f, 0.f});
    EXPECT_TRUE(c.frame());
    c.renderers.push_back(&car);
    EXPECT_TRUE(c.frame());
    EXPECT_EQ(c.split.still().size(), 3u);
    EXPECT_TRUE(c.split.moving().empty());
    EXPECT_FALSE(c.frame());
}

// A unit box a metre above a floor; the sun slants down towards -x, so its shadow falls to the left.
TEST(ShadowCasters, OnlyTheReceiversACastersShadowCanReachLookTheMapUp) {
    Casters c;
    MeshRenderer& box = c.add({0.f, 1.f, 0.f});
    MeshRenderer& left = c.add({-1.8f, -0.5f, 0.f});  // where the shadow lands
    MeshRenderer& right = c.add({2.5f, -0.5f, 0.f});  // on the sun's side
    MeshRenderer& far = c.add({-1.8f, -0.5f, 6.f});   // beside the shadow
    const Vec3 sun = glm::normalize(Vec3(-1.f, -1.f, 0.f));
    std::vector<DrawItem> receivers = c.items({&box, &left, &right, &far});
    markStillReceivers(receivers, c.items({&box}), sun, 0.1f);
    EXPECT_TRUE(receivers[0].nearStillCasters);  // a caster may shadow itself
    EXPECT_TRUE(receivers[1].nearStillCasters);
    EXPECT_FALSE(receivers[2].nearStillCasters);
    EXPECT_FALSE(receivers[3].nearStillCasters);
    // A sun near the horizon throws shadows too long to bound: every receiver looks up.
    markStillReceivers(receivers, c.items({&box}), glm::normalize(Vec3(-1.f, -0.05f, 0.f)), 0.1f);
    for (const DrawItem& r : receivers) EXPECT_TRUE(r.nearStillCasters);
    // No casters: nothing to look up.
    markStillReceivers(receivers, {}, sun, 0.1f);
    for (const DrawItem& r : receivers) EXPECT_FALSE(r.nearStillCasters);
}

}  // namespace
}  // namespace sl
