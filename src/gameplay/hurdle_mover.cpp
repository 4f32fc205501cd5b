/*
 * Adds `speed` to the turn on each update, without scaling by frame time.
 */
#include "gameplay/hurdle_mover.h"

namespace sl {

void HurdleMover_Zell::Update() {
    transform().Rotate(Vec3(0.f, speed, 0.f));
}

}  // namespace sl
