#pragma once
// The moment a level is won, while the finish camera sweeps in and before the claim panel opens:
// on the finish panel of the loading overlay, a big "FINISH!" pops up and confetti falls. Both keep
// to the part of the screen the banners leave (the loading overlay shows the medium rectangle in a
// corner and the banner at the bottom while ads are on), as the driving HUD keeps out of the banner.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/ui/ui_confetti.h"
#include "platform/ui/ui_rect.h"

namespace sl {

class FinishCelebration : public Component {
public:
    Ref<UiConfetti> confetti;  // the screen's confetti, drawn beneath the level's panels
    // Full-screen elements (Anchor::Stretch) narrowed to the part of the screen the banners leave.
    std::vector<Ref<UIRect>> clearOfBanners;
    // Raised when the celebration starts, for effects of the world (a confetti emitter at the
    // finish line) to start with it.
    Event<> started;

    void OnEnable() override;
    void Update() override;

private:
    void layOutAroundBanners();
};

}  // namespace sl
