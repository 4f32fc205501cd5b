#include "platform/physics/vehicle_controller.h"

namespace sl {

RunValue<bool> SteeringSettings::useAccelerometer{false};
RunValue<bool> SteeringSettings::useSteeringWheel{false};

}  // namespace sl
