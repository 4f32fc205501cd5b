#include "gameplay/free_roam_rescue.h"

#include "gameplay/road_rescue.h"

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
    const Transform& target = rescuePoint->transform();
    rescueCar(engine(), car, RoadPose{target.position(), target.rotation()});
}

}  // namespace sl
