#include "platform/device/screen_awake.h"

#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {

bool playerIsDriving(const Engine& engine) {
    if (engine.time().timeScale <= 0.f) return false;
    for (const VehicleController* vc : engine.CachedObjectsOfType<VehicleController>())
        if (vc->enabled() && vc->gameObject().compareTag("Player")) return true;
    return false;
}

void ScreenAwake::lateFrame(Engine& engine) {
    bool driving = playerIsDriving(engine);
    if (driving == awake_) return;
    awake_ = driving;
    keepScreenAwake(driving);
}

}  // namespace sl
