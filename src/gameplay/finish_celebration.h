#pragma once
// The moment a level is won, while the finish camera sweeps in and before the claim panel opens:
// on the finish panel of the loading overlay, a big "FINISH!" pops up and confetti falls.
#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/ui/ui_confetti.h"

namespace sl {

class FinishCelebration : public Component {
public:
    Ref<UiConfetti> confetti;  // the screen's confetti; it keeps falling over the claim panel
    // Raised when the celebration starts, for effects of the world (a confetti emitter at the
    // finish line) to start with it.
    Event<> started;

    void OnEnable() override;
};

}  // namespace sl
