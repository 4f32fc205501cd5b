#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_host.h"

namespace sl {
namespace {

// Records its lifecycle calls into a shared log.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string id;
    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Awake() override { log->push_back(id + ":Awake"); }
    void OnEnable() override { log->push_back(id + ":OnEnable"); }
    void Start() override { log->push_back(id + ":Start"); }
    void Update() override { log->push_back(id + ":Update"); }
    void OnDisable() override { log->push_back(id + ":OnDisable"); }
    void OnDestroy() override { log->push_back(id + ":OnDestroy"); }
};

TEST(Objects, LifecycleRunsInOrderAndOnlyWhileActive) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    EngineHost e;
    GameObject& o = e.CreateObject("thing");
    o.add<Recorder>(&log, "a");
    e.Frame(1.0 / 60);
    o.SetActive(false);
    e.Frame(1.0 / 60);
    o.SetActive(true);
    e.Frame(1.0 / 60);
    e.Destroy(o);
    e.Frame(1.0 / 60);
    std::vector<std::string> want = {"a:Awake",    "a:OnEnable", "a:Start",     "a:Update",   "a:OnDisable",
                                     "a:OnEnable", "a:Update",   "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(log, want);
}

TEST(Objects, AwakeWaitsForTheFirstActivationAndSceneBuildsAwakenAtTheEnd) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    EngineHost e;
    e.beginBuild();
    GameObject& hidden = e.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.add<Recorder>(&log, "h");
    e.CreateObject("shown").add<Recorder>(&log, "s");
    EXPECT_TRUE(log.empty());  // nothing runs while the tree is being built
    e.endBuild();
    EXPECT_EQ(log, (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
    log.clear();
    hidden.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
}

TEST(Objects, HandlesReadEmptyAfterDestroyIncludingChildren) {
    EngineHost e;
    GameObject& parent = e.CreateObject("parent");
    GameObject& child = e.CreateObject("child", &parent);
    Component& c = child.add<Component>();
    Ref<GameObject> childRef(child);
    Ref<Component> compRef(c);
    EXPECT_TRUE(childRef && compRef);
    e.Destroy(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    e.Frame(1.0 / 60);  // memory is freed here; the handles stay empty
    EXPECT_FALSE(childRef);
    EXPECT_EQ(e.liveObjectCount(), 0u);
}

TEST(Objects, FindSeesActiveObjectsOnly) {
    EngineHost e;
    GameObject& a = e.CreateObject("NOS");
    a.setTag("NOS");
    GameObject& panel = e.CreateObject("panel");
    GameObject& inner = e.CreateObject("inner", &panel);
    panel.SetActive(false);
    EXPECT_EQ(e.Find("NOS"), &a);
    EXPECT_EQ(e.FindWithTag("NOS"), &a);
    EXPECT_EQ(e.Find("inner"), nullptr);  // its parent is off
    EXPECT_EQ(e.FindIncludingInactive("inner"), &inner);
    EXPECT_FALSE(inner.activeInHierarchy());
    EXPECT_TRUE(inner.activeSelf());
    a.SetActive(false);
    EXPECT_EQ(e.FindWithTag("NOS"), nullptr);
}

// Lookups that are asked every frame (cameras, HUDs, the mixer) answer from what the scene holds now.
TEST(Objects, RepeatedLookupsFollowEveryChangeOfTheScene) {
    EngineHost e;
    auto found = [&] { return e.FindWithTag("Player"); };
    auto recorders = [&] { return e.CachedObjectsOfType<Component>().size(); };
    EXPECT_EQ(found(), nullptr);
    GameObject& a = e.CreateObject("a");
    EXPECT_EQ(found(), nullptr);
    a.setTag("Player");
    EXPECT_EQ(found(), &a);
    GameObject& b = e.CreateObject("b");
    b.setTag("Player");
    EXPECT_EQ(found(), &a);  // the first in creation order
    a.SetActive(false);
    EXPECT_EQ(found(), &b);
    a.SetActive(true);
    EXPECT_EQ(found(), &a);
    e.Destroy(a);
    EXPECT_EQ(found(), &b);
    EXPECT_EQ(recorders(), 0u);
    Component& c = b.add<Component>();
    EXPECT_EQ(recorders(), 1u);
    b.SetActive(false);
    EXPECT_EQ(recorders(), 0u);
    b.SetActive(true);
    EXPECT_EQ(recorders(), 1u);
    e.Destroy(c);
    EXPECT_EQ(recorders(), 0u);
    e.Frame(1.0 / 60);
    EXPECT_EQ(found(), &b);
}

// The engine calls each per-frame step only on the components that have one, in the order they
// were added, including a step a component inherits from a base class.
struct Stepper : Component {
    std::vector<std::string>* log;
    explicit Stepper(std::vector<std::string>* l) : log(l) {}
};
struct Updates : Stepper {
    using Stepper::Stepper;
    void Update() override { log->push_back("Updates:Update"); }
};
// Has Update only through its base class and LateUpdate of its own, so the engine must reach the
// same component in both passes.
struct UpdatesByInheritance : Updates {
    using Updates::Updates;
    void LateUpdate() override { log->push_back("Inherits:LateUpdate"); }
};
struct Fixed : Stepper {
    using Stepper::Stepper;
    void FixedUpdate() override { log->push_back("Fixed:FixedUpdate"); }
};

TEST(Objects, EachStepReachesTheComponentsThatHaveIt) {
    std::vector<std::string> log;
    EngineHost e;
    GameObject& o = e.CreateObject("o");
    o.add<UpdatesByInheritance>(&log);
    o.add<Stepper>(&log);
    o.add<Fixed>(&log);
    o.add<Updates>(&log);
    e.Frame(1.0 / 60);  // fixed steps come before Start: they begin in the next frame
    log.clear();
    e.Frame(1.0 / 60);  // two fixed steps of 1/120 s
    EXPECT_EQ(log, (std::vector<std::string>{"Fixed:FixedUpdate", "Fixed:FixedUpdate", "Updates:Update",
                                             "Updates:Update", "Inherits:LateUpdate"}));
}

TEST(Objects, ReparentingKeepsTheWorldPose) {
    EngineHost e;
    GameObject& stand = e.CreateObject("stand");
    stand.transform().localPosition = {10, 0, 0};
    stand.transform().localScale = {2, 2, 2};
    GameObject& car = e.CreateObject("car");
    car.transform().localPosition = {12, 1, 0};
    car.setParent(&stand);
    EXPECT_NEAR(car.transform().position().x, 12.f, 1e-5);
    EXPECT_NEAR(car.transform().localPosition.x, 1.f, 1e-5);
    EXPECT_NEAR(car.transform().localScale.x, 0.5f, 1e-5);
}

TEST(Objects, InstantiateCopiesATemplateAtAPose) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    EngineHost e;
    Prefab gift{"Gift", [&](GameObject& root) {
                    root.setTag("Gift");
                    e.CreateObject("ribbon", &root);
                    root.add<Recorder>(&log, "g");
                }};
    GameObject& a = e.Instantiate(gift, {1, 2, 3}, eulerDegrees(0, 90, 0));
    GameObject& b = e.Instantiate(gift, {4, 5, 6}, Quat(1, 0, 0, 0));
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.tag(), "Gift");
    EXPECT_NE(a.findChild("ribbon"), nullptr);
    EXPECT_NEAR(b.transform().position().z, 6.f, 1e-6);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90.f, 1e-3);
    EXPECT_EQ(log, (std::vector<std::string>{"g:Awake", "g:OnEnable", "g:Awake", "g:OnEnable"}));
}

TEST(Objects, EulerAnglesRoundTrip) {
    // The angles come back in the range they went in with: 270 must not return as -90, nor 350 as
    // -10, although the rotations are the same.
    for (Vec3 deg : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 15, 5)}) {
        Vec3 back = toEulerDegrees(eulerDegrees(deg));
        EXPECT_NEAR(back.x, deg.x, 1e-3);
        EXPECT_NEAR(back.y, deg.y, 1e-3);
        EXPECT_NEAR(back.z, deg.z, 1e-3);
    }
}

}  // namespace
}  // namespace sl
