#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"

namespace sl {
namespace {

struct PhysicsFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine
    std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>();
    PhysicsWorld& world = engine->addSystem(std::make_unique<PhysicsWorld>(*engine));
    EngineHost& e() { return *engine; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    GameObject& floor() {
        GameObject& f = e().CreateObject("floor");
        f.transform().setPosition({0, -0.5f, 0});
        f.add<BoxCollider>(Vec3(200, 1, 200));
        return f;
    }
    GameObject& box(const std::string& name, Vec3 at, bool kinematic = false) {
        GameObject& o = e().CreateObject(name);
        o.transform().setPosition(at);
        o.add<BoxCollider>(Vec3(1.f));
        auto& rb = o.add<RigidBody>();
        rb.mass = 10.f;
        rb.layer = CollisionLayer::Car;
        rb.setKinematic(kinematic);
        return o;
    }
    GameObject& zone(const std::string& name, Vec3 at, Vec3 size = Vec3(2.f));
};

// Writes every trigger contact of its object into the fixture's log.
struct ContactLog : Component {
    std::vector<std::string>* log;
    explicit ContactLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter(GameObject& other) override {
        log->push_back(gameObject().name() + " enter " + other.name());
    }
    void OnTriggerExit(GameObject& other) override {
        log->push_back(gameObject().name() + " exit " + other.name());
    }
};

GameObject& PhysicsFixture::zone(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& z = e().CreateObject(name);
    z.transform().setPosition(at);
    z.add<BoxCollider>(size, Vec3(0.f), true);
    // Zones write into the same log as the car, which is what lets tests check the order between
    // the two sides.
    z.add<ContactLog>(&log);
    return z;
}

TEST_F(PhysicsFixture, DynamicBoxFallsAndRestsOnStaticFloor) {
    floor();
    GameObject& b = box("crate", {0, 5, 0});
    // Three seconds to fall 4.5 and come to rest; the speed check below would fail on a box still
    // bouncing.
    frames(180);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(b.get<RigidBody>()->velocity()), 0.05f);
    // The crate's collider belongs to its rigid body, so only the floor counts as static.
    EXPECT_EQ(world.staticColliderCount(), 1u);
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(PhysicsFixture, KinematicSwitchHoldsThenReleasesTheBody) {
    floor();
    GameObject& lift = box("lift", {0, 3, 0}, true);
    auto& rb = *lift.get<RigidBody>();
    frames(60);
    EXPECT_FLOAT_EQ(lift.transform().position().y, 3.f);  // kinematic: gravity does not move it

    lift.transform().setPosition({4, 2, 0});  // the game moves it; the body follows
    // The crate's top is at y 1 and the underside of the lift at 1.5, so the two do not touch.
    GameObject& crate = box("crate", {4, 0.5f, 0});
    frames(2);
    EXPECT_EQ(lift.transform().position(), Vec3(4, 2, 0));

    // Moved away from x 4 before it turns dynamic, so it falls on bare floor and not on the crate.
    rb.teleport({-3, 4, 1}, Quat(1, 0, 0, 0));
    rb.setKinematic(false);
    frames(120);
    EXPECT_NEAR(lift.transform().position().x, -3.f, 0.05f);
    EXPECT_NEAR(lift.transform().position().y, 0.5f, 0.05f);  // dynamic again: it fell
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

    rb.setKinematic(true);
    lift.transform().setPosition({-3, 6, 1});
    frames(30);
    // After half a second the height is still exactly 6: neither gravity nor motion left from the
    // dynamic phase moves a kinematic body.
    EXPECT_FLOAT_EQ(lift.transform().position().y, 6.f);
}

TEST_F(PhysicsFixture, TriggersReportEnterAndExitInOrderToBothObjects) {
    GameObject& car = box("car", {0, 1, 10}, true);
    car.add<ContactLog>(&log);
    zone("A", {0, 1, 4});
    // A covers z 3 to 5 and B 1.2 to 3.2. With half a unit of car on each side, the car touches A
    // from centre 5.5 to 2.5 and B from 3.7 to 0.7, so it enters B before it leaves A.
    zone("B", {0, 1, 2.2f});  // A and B overlap: for a while the car is in both
    for (int i = 0; i < 120; ++i) {
        // Small steps of 0.15 keep the car from jumping over a contact; it goes from z 10 to about
        // -7.9, past both zones.
        car.transform().setPosition({0, 1, 10.f - i * 0.15f});
        frames(1);
    }
    // For each contact the zone's handler runs before the car's.
    std::vector<std::string> want = {"A enter car", "car enter A", "B enter car", "car enter B",
                                     "A exit car",  "car exit A",  "B exit car",  "car exit B"};
    EXPECT_EQ(log, want);
}

// A zone goes where its parent takes it, though its own local pose never changes.
TEST_F(PhysicsFixture, AZoneCarriedByItsParentMeetsWhatItPasses) {
    box("car", {0, 1, 0}, true).add<ContactLog>(&log);
    GameObject& carrier = e().CreateObject("carrier");
    carrier.transform().setPosition({0, 1, 8});
    GameObject& z = zone("Z", Vec3(0.f));
    // Parented before any frame runs. At the origin the zone would overlap the car and report an
    // enter; with its local pose kept it sits at the carrier's z 8 instead.
    z.setParent(&carrier, false);
    frames(2);
    EXPECT_TRUE(log.empty());
    for (int i = 0; i < 80; ++i) {
        // Carries the zone from z 8 to -7.8. Half sizes of 1 and 0.5 make it meet the car while
        // its centre is within 1.5 of z 0.
        carrier.transform().localPosition.z = 8.f - i * 0.2f;
        frames(1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Z enter car", "car enter Z", "Z exit car", "car exit Z"}));
}

TEST_F(PhysicsFixture, ZoneSwitchedOffOrDestroyedReportsNothingMore) {
    GameObject& car = box("car", {0, 1, 0}, true);
    car.add<ContactLog>(&log);
    GameObject& off = zone("off", {0, 1, 0});
    GameObject& gone = zone("gone", {0, 1, 0.5f});
    frames(2);
    // Two zones with two sides each give four lines, which shows that both contacts were open
    // before the zones go away.
    ASSERT_EQ(log.size(), 4u);
    log.clear();
    off.SetActive(false);
    e().Destroy(gone);
    // Leaving the place where both zones were would bring exits if either contact were still kept.
    car.transform().setPosition({0, 1, 20});
    frames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.triggerCount(), 0u);

    off.SetActive(true);  // back on, but the car is far away
    frames(2);
    car.transform().setPosition({0, 1, 0});
    frames(2);
    // The contact from before the switch-off is forgotten, so coming back counts as a fresh enter.
    EXPECT_EQ(log, (std::vector<std::string>{"off enter car", "car enter off"}));
}

// A zone whose own handler hides it: the car still hears this contact, but no exit follows.
struct HideOnEnter : Component {
    // Switches its own object off while the contact is still being reported, before the other side
    // has been told.
    void OnTriggerEnter(GameObject&) override { gameObject().SetActive(false); }
};

TEST_F(PhysicsFixture, PickupHiddenByItsHandlerStillReachesTheCar) {
    GameObject& car = box("car", {0, 1, 0}, true);
    car.add<ContactLog>(&log);
    GameObject& pickup = e().CreateObject("pickup");
    pickup.add<BoxCollider>(Vec3(2.f), Vec3(0.f), true);
    pickup.add<HideOnEnter>();
    pickup.transform().setPosition({0, 1, 0});
    frames(2);
    car.transform().setPosition({0, 1, 30});
    frames(4);
    // The pickup has no ContactLog, so only the car writes here. Driving off to z 30 adds no exit,
    // because hiding the pickup already ended the contact.
    EXPECT_EQ(log, (std::vector<std::string>{"car enter pickup"}));
}

TEST_F(PhysicsFixture, RaycastHitsOnlyTheAskedLayers) {
    floor();
    box("car", {0, 2, 0}, true);
    frames(1);
    RayHit hit;
    // The car is above the floor on the same line, so this ray has to pass through it; the next
    // one, asking for the car's layer, stops there.
    ASSERT_TRUE(world.raycast({0, 10, 0}, {0, -10, 0}, PhysicsWorld::kDriveSurfaces, hit));
    EXPECT_EQ(hit.object->name(), "floor");
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    ASSERT_TRUE(world.raycast({0, 10, 0}, {0, -10, 0}, static_cast<int>(CollisionLayer::Car), hit));
    EXPECT_EQ(hit.object->name(), "car");
}

}  // namespace
}  // namespace sl
