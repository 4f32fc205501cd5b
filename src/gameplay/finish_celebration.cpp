/*
 * Enabling the component fires the confetti, if there is any, then raises started.
 */
#include "gameplay/finish_celebration.h"

namespace sl {

void FinishCelebration::OnEnable() {
    if (confetti) confetti->burst();
    started.raise();
}

}  // namespace sl
