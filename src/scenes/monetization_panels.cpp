#include "scenes/monetization_panels.h"

#include <string>

#include "scenes/ui_kit.h"

namespace sl {

void buildFreeCoinsOffers(GameObject&) {}
void buildCoinPacks(GameObject&) {}

GameObject& buildCarPurchaseButton(GameObject& parent, int carIndex) {
    return kit::group(parent, "InAppBuy" + std::to_string(carIndex), {Anchor::Bottom, Vec2(0.f, 40.f), Vec2(220.f, 70.f)});
}

}  // namespace sl
