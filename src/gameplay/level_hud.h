#pragma once
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sl {

// The driving HUD: the running time of the level and the car's speed, read in the upgrade panel's
// units (speed_readout.h). The back key (Escape, a gamepad's B) pauses, and resumes from the pause
// panel. Once the finish is crossed the driving controls and readouts step off the screen, leaving it
// to the finish camera.
class LevelHud : public Component {
public:
    Ref<Text> timeLabel;
    Ref<Text> speedLabel;
    Ref<Button> pauseButton, resumeButton;
    std::vector<Ref<GameObject>> hideAtFinish;

    void Start() override;
    void Update() override;

private:
    float readoutScale_ = 1.f;
};

}  // namespace sl
