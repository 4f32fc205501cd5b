/*
 * Adds a fixed turn each frame, so the pace follows the frame rate.
 */
#include "gameplay/rotator.h"

namespace sl {

void Rotator::Update() {
    transform().Rotate(direction * speed);
}

}  // namespace sl
