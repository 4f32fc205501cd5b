/*
 * Car rescue for a trigger zone: the first "Player" object to enter is remembered and PutBack is
 * invoked after the delay. While it is remembered, further entries are ignored, so one splash
 * schedules one rescue. The move itself is a callback, handed to the screen fade if there is one
 * and otherwise run at once.
 */
#include "gameplay/free_roam_rescue.h"

#include "gameplay/screen_fade.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {

void FreeRoamRescue::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player") || car_) return;
    car_ = Ref<GameObject>(other);
    Invoke(&FreeRoamRescue::PutBack, delay);
}

void FreeRoamRescue::PutBack() {
    Ref<GameObject> car = car_;
    car_ = Ref<GameObject>();
    if (!car || !rescuePoint) return;
    Ref<GameObject> point = rescuePoint;
    // The fade may run this later, so it holds its own references and tests them again.
    auto move = [car, point] {
        if (!car || !point) return;
        const Transform& target = point->transform();
        if (RigidBody* body = car->get<RigidBody>())
            body->teleport(target.position(), target.rotation());
        else
            car->transform().setPositionAndRotation(target.position(), target.rotation());
        for (VehicleCamera* chase : Engine::current()->FindObjectsOfType<VehicleCamera>())
            chase->snapBehind();
    };
    if (auto* fade = engine().FindObjectOfType<ScreenFade>())
        fade->cover(move);
    else
        move();
}

}  // namespace sl
