#pragma once
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

// The driving HUD: the running time of the level and the car's speed.
class LevelHud : public Component {
public:
    Ref<Text> timeLabel;
    Ref<Text> speedLabel;

    void Update() override;
};

}  // namespace sl
