/*
 * Scales the turn by frame time, so the frame rate doesn't change its pace.
 */
#include "gameplay/nos_rotator.h"

namespace sl {

void NosRotator_Zell::Update() {
    transform().Rotate(Vec3(0.f, 70.f * engine().time().deltaTime, 0.f));
}

}  // namespace sl
