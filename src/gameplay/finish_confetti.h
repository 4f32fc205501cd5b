#pragma once
// Confetti at the finish: when the finish is celebrated, cannons either side of the winning car fire
// a burst of paper that tumbles down round it while the finish camera keeps it in view.
#include "platform/engine/component.h"
#include "platform/render/particles.h"

namespace sl {

class FinishConfetti : public Component {
public:
    Ref<GameObject> car;  // empty: the object tagged "Player"

    void burst();
    // The paper in the air (empty before the first burst).
    const ParticleEmitter* paper() const { return paper_.get(); }

private:
    Ref<ParticleEmitter> paper_;
    EffectRandom random_{0xC0FFEE11u};
};

}  // namespace sl
