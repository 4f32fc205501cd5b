/*
 * Writes the tagged car's absolute speed to a label on each update, so reversing at -12.6 shows
 * "13 km/h" and a missing car shows "0 km/h".
 */
#include "gameplay/free_roam_speed_readout.h"

#include <cmath>
#include <string>

#include "platform/physics/vehicle_controller.h"

namespace sl {

void FreeRoamSpeedReadout::Update() {
    if (!speedLabel) return;
    GameObject* car = engine().FindWithTag("Player");
    VehicleController* vc = car ? car->getInChildren<VehicleController>(true) : nullptr;
    float kmh = vc ? std::fabs(vc->speedKmh()) : 0.f;
    speedLabel->text = std::to_string(static_cast<int>(std::lround(kmh))) + " km/h";
}

}  // namespace sl
