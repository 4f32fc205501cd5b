#include "app/setup_physics.h"

#include <cstdio>

#include "app/automation/script_driver.h"
#include "gameplay/game_play_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {

void installPhysics(EngineHost& engine, const AppOptions&) {
    engine.addSystem(std::make_unique<PhysicsWorld>(engine));
}

namespace {

// "car 12.30 0.60 -140.25 vel 0.00 0.00 -27.10 kmh 97.6 timer 8.43"
ScriptDriver::Result printCar(ScriptDriver& d) {
    Engine& e = d.engine();
    GameObject* car = nullptr;
    for (GameObject* o : e.FindGameObjectsWithTag("Player"))
        if (o->get<VehicleController>()) {
            car = o;
            break;
        }
    if (!car) return ScriptDriver::Result::fail("print car: there is no active car tagged \"Player\"");
    Vec3 p = car->transform().position();
    RigidBody* body = car->get<RigidBody>();
    Vec3 v = body ? body->velocity() : Vec3(0.f);
    VehicleController& vc = *car->get<VehicleController>();
    double timer = e.time().time - vc.spawnTime();
    if (GamePlayController_Zell* level = GamePlayController_Zell::instance.get()) timer = level->timer;
    std::printf("car %.2f %.2f %.2f vel %.2f %.2f %.2f kmh %.1f timer %.2f\n", p.x, p.y, p.z, v.x, v.y, v.z,
                vc.speedKmh(), timer);
    std::fflush(stdout);
    return ScriptDriver::Result::pass();
}

}  // namespace

void addPhysicsCommands(ScriptDriver& driver) {
    driver.addCommand("print", [](ScriptDriver& d, const ScriptDriver::Line& l) {
        if (l.rest == "car") return printCar(d);
        return ScriptDriver::Result::fail("print needs: car");
    });
}

}  // namespace sl
