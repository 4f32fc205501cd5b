#pragma once
// The speed readout's scale. The upgrade panel gives a car's top speed as a range ("200 - 210" for
// the start car); the vehicle controller is given the stored top-speed value (100 for the start car).
// The speedometer reads the car's speed in the panel's units: at the top speed the car is given, it
// shows the middle of the panel's range for that car at its current step, and below it in proportion.
#include <string_view>

#include "platform/engine/prefs_store.h"

namespace sl {

// Readout km/h per km/h of the vehicle controller for the selected car (garage cars past the last
// upgrade car read with its values); 1 when the store holds no top speed for it.
float speedReadoutScale(const PrefsStore& prefs, int selectedCar);
// The middle of a range text such as "200 - 210" (205), or 0 when the text is no range.
float rangeMiddle(std::string_view text);

}  // namespace sl
