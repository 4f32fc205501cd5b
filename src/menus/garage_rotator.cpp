/*
 * Turns the object about `kUp` by a fixed step per frame.
 */
#include "menus/garage_rotator.h"

namespace sl {

void GarageRotator_Zell::Update() {
    transform().RotateAround(kUp, speed);
}

}  // namespace sl
