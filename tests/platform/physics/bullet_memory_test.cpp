#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace sl {
namespace {

bool alignedTo(const void* p, uintptr_t alignment) {
    return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

TEST(BulletMemory, GivesBackBlocksToTheNextRequestOfTheirSizeAndLargeOnesToTheHeap) {
    void* a = btAlignedAlloc(200, 16);
    ASSERT_TRUE(alignedTo(a, 16));
    std::memset(a, 0xab, 200);
    btAlignedFree(a);
    const size_t heap = bullet_memory::stats().heapRequests;
    void* b = btAlignedAlloc(250, 16);  // the same size class
    EXPECT_EQ(b, a);
    EXPECT_EQ(bullet_memory::stats().heapRequests, heap);
    btAlignedFree(b);

    void* big = btAlignedAlloc(1 << 20, 16);
    void* wide = btAlignedAlloc(40, 64);
    EXPECT_TRUE(alignedTo(big, 16));
    EXPECT_TRUE(alignedTo(wide, 64));
    std::memset(big, 0, 1 << 20);
    std::memset(wide, 0, 40);
    EXPECT_EQ(bullet_memory::stats().heapRequests, heap + 2);
    btAlignedFree(big);
    btAlignedFree(wide);
    btAlignedFree(nullptr);
}

// A crate switched off and on again on the floor and in a zone: its body, its contacts and the zone's
// pair are made anew every time, from the memory the last time gave back.
TEST(BulletMemory, BodiesLeavingAndComingBackTakeNothingMoreFromTheHeap) {
    EngineHost e;
    e.addSystem(std::make_unique<PhysicsWorld>(e));
    GameObject& floor = e.CreateObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.add<BoxCollider>(Vec3(20, 1, 20), Vec3(0, 0.1f, 0));  // off centre: a compound
    GameObject& zone = e.CreateObject("zone");
    zone.add<BoxCollider>(Vec3(4.f), Vec3(0.f), true);
    GameObject& crate = e.CreateObject("crate");
    crate.transform().setPosition({0, 0.6f, 0});
    crate.add<BoxCollider>(Vec3(1.f));
    crate.add<RigidBody>().layer = CollisionLayer::Car;
    auto cycle = [&] {
        crate.SetActive(false);
        for (int i = 0; i < 3; ++i) e.Frame(1.0 / 60);
        crate.SetActive(true);
        for (int i = 0; i < 10; ++i) e.Frame(1.0 / 60);
    };
    cycle();
    cycle();
    const bullet_memory::Stats before = bullet_memory::stats();
    for (int i = 0; i < 5; ++i) cycle();
    const bullet_memory::Stats after = bullet_memory::stats();
    EXPECT_EQ(after.heapRequests, before.heapRequests);
    EXPECT_EQ(after.blocksInUse, before.blocksInUse);
}

}  // namespace
}  // namespace sl
