#include "gameplay/steering_mode.h"

#include <string>

#include "core/prefs_keys.h"
#include "platform/physics/vehicle_controller.h"
#include "upgrades/upgrade_tables.h"

namespace sl {
namespace {
void setSteering(bool tilt, bool wheel) {
    SteeringSettings::useAccelerometer = tilt;
    SteeringSettings::useSteeringWheel = wheel;
}
}  // namespace

void applyStoredSteeringMode(Engine& e, const Ref<GameObject>& tildaybtn, const Ref<GameObject>& LRbtn) {
    switch (e.prefs().GetInt(pref_keys::kCarControl)) {
        case 0:
            setShown(tildaybtn, true);
            setShown(LRbtn, false);
            setSteering(false, false);
            break;
        case 1:
            setShown(tildaybtn, false);
            setShown(LRbtn, true);
            e.audio().paused = false;
            setSteering(true, false);
            break;
        default:  // the wheel, chosen on a level screen
            break;
    }
}

void chooseTiltSteering(Engine& e, const Ref<GameObject>& tildaybtn, const Ref<GameObject>& steeringbtn,
                        const Ref<GameObject>& LRbtn) {
    e.prefs().SetInt(pref_keys::kCarControl, 1);
    setShown(tildaybtn, false);
    setShown(steeringbtn, false);
    setShown(LRbtn, true);
    setSteering(true, false);
}

void chooseButtonSteering(Engine& e, const Ref<GameObject>& tildaybtn, const Ref<GameObject>& LRbtn) {
    e.prefs().SetInt(pref_keys::kCarControl, 0);
    setShown(tildaybtn, true);
    setShown(LRbtn, false);
    setSteering(false, false);
}

void applyUpgradeValues(VehicleController& vehicle, const PrefsStore& prefs, int carIndex) {
    std::string id = std::to_string(upgradeCarIndex(carIndex));
    vehicle.setTopSpeed(static_cast<float>(prefs.GetInt(pref_keys::kSpeed + id)));
    vehicle.setMaxSteeringAngle(prefs.GetFloat(pref_keys::kSteering + id));
    vehicle.setEngineTorque(static_cast<float>(prefs.GetInt(pref_keys::kAccel + id)));
}

}  // namespace sl
