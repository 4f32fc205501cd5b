#pragma once
// The monetization content that other scenes hold: the main menu's free-coins offers and coin
// packs, and the garage's per-car purchase buttons.
#include "platform/engine/engine.h"

namespace sl {

// Fills the main menu's free-coins panel with the four rewarded-video offers and their popup.
void buildFreeCoinsOffers(GameObject& freeCoinsPanel);
// Fills the buy-coins panel with the coin packs and the ad-removal products.
void buildCoinPacks(GameObject& buyCoinsPanel);
// The in-app purchase button of garage car `carIndex` (1..10), created under `parent`.
GameObject& buildCarPurchaseButton(GameObject& parent, int carIndex);

}  // namespace sl
