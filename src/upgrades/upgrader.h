#pragma once
// Buying upgrade steps in the garage's upgrade panel, for the car the garage shows.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace sl {

class Upgrader_Zell : public Component {
public:
    static Ref<Upgrader_Zell> instance;

    // Bars of each car's upgrade panel, index = car.
    std::vector<Ref<Image>> speedFillBar, nitroFillBar, accelFillBar, strFillBar;

    // Published before the main menu's start-up refresh reads the bars.
    void Awake() override;
    void Start() override;
    // A stat button ("speed", "nitro", "accelarator", "steering") buys the next step of that stat
    // for the shown car; any other name does nothing.
    void ButtonClick(Button& btn);
    // Tutorial follow-up 0.2 s after car 0's first top-speed or steering step.
    void StateController();
};

}  // namespace sl
