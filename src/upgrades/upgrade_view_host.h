#pragma once
// The screen the upgrade panel sits in (the main menu's garage): the car it shows, the labels the
// upgrade buttons write for each car and stat, the notices they raise and the tutorial hints they
// move on. The upgrade buttons reach the host that opened last; the main menu controller is one.
#include <cstddef>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class UpgradeViewHost : public Component {
public:
    // The host that opened last; empty once its scene is gone.
    static Ref<UpgradeViewHost> current;

    int count = 0;  // the car shown in the garage
    // Each stat's range text and price label, index = car.
    std::vector<Ref<Text>> speedText, speedCoinsText, nitroText, nitroCoinsText, accelText, accelCoinsText,
        steeringText, steeringCoinsText;
    Ref<GameObject> upGradedPanel, lowBalancePanel;

    // Shows or hides tutorial hint `index` (0..8); an index the screen does not have is skipped.
    virtual void showTutorialHint(size_t index, bool shown) = 0;
    // Refreshes the totals the screen shows, after a purchase took coins.
    virtual void TotalCoinsTextUpdate() = 0;
};

}  // namespace sl
