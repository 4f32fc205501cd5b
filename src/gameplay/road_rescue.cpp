#include "gameplay/road_rescue.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/screen_fade.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "world/track_path.h"

namespace sl {

namespace {
constexpr float kAboveRoad = 0.6f;  // dropped onto its wheels, as at the start
}  // namespace

std::optional<RoadPose> roadPoseNear(Engine& e, Vec3 near) {
    for (TrackPathHolder* line : e.CachedObjectsOfType<TrackPathHolder>()) {
        Vec3 at, forward;
        if (line->path.restingPlaceNear(near, at, forward))
            return RoadPose{at + kUp * kAboveRoad, glm::quatLookAt(forward, kUp)};
    }
    if (GameObject* spawn = e.Find("SpawnPoint"))
        return RoadPose{spawn->transform().position(), spawn->transform().rotation()};
    return std::nullopt;
}

void rescueCar(Engine& e, const Ref<GameObject>& car, RoadPose pose) {
    auto move = [car, pose] {
        GameObject* c = car.get();
        if (!c) return;
        if (RigidBody* body = c->get<RigidBody>())
            body->teleport(pose.position, pose.rotation);
        else
            c->transform().setPositionAndRotation(pose.position, pose.rotation);
        for (VehicleCamera* chase : c->engine().FindObjectsOfType<VehicleCamera>()) chase->snapBehind();
    };
    if (auto* fade = e.FindObjectOfType<ScreenFade>())
        fade->cover(move);
    else
        move();
}

}  // namespace sl
