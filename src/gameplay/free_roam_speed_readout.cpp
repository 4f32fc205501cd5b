#include "gameplay/free_roam_speed_readout.h"

#include <cmath>
#include <string>

#include "core/prefs_keys.h"
#include "platform/physics/vehicle_controller.h"
#include "upgrades/speed_readout.h"

namespace sl {

void FreeRoamSpeedReadout::Start() {
    const PrefsStore& prefs = engine().prefs();
    readoutScale_ = speedReadoutScale(prefs, prefs.GetInt(pref_keys::kVehical));
}

void FreeRoamSpeedReadout::Update() {
    if (!speedLabel) return;
    GameObject* car = engine().FindWithTag("Player");
    VehicleController* vc = car ? car->getInChildren<VehicleController>(true) : nullptr;
    float kmh = vc ? std::fabs(vc->speedKmh()) * readoutScale_ : 0.f;
    speedLabel->text = std::to_string(static_cast<int>(std::lround(kmh))) + " km/h";
}

}  // namespace sl
