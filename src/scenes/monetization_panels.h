#pragma once
// The monetization content that other scenes hold: the main menu's free-coins offers and coin
// packs, the garage's per-car purchase buttons and the cross-promotion links.
#include "platform/engine/engine.h"
#include "scenes/ui_kit.h"
#include "services/openlink.h"

namespace sl {

// Fills the main menu's free-coins panel with the four rewarded-video offers ("WatchAdFor2000",
// "WatchAdFor5000", "WatchAdFor15000", "WatchAdFor50000") and their popup "FreeCashPopup".
void buildFreeCoinsOffers(GameObject& freeCoinsPanel);
// Fills the buy-coins panel with the coin packs ("buyCoin_1".."buyCoin_4") and the ad-removal
// products ("RemoveAdd", "BuyAllCarsRemoveAds").
void buildCoinPacks(GameObject& buyCoinsPanel);
// The in-app purchase button of garage car `carIndex` (1..10), created under `parent`: the object
// "InAppBuy<carIndex>" holding the product button "BuySuccessCar<carIndex + 1>" (car 10 has no
// product and gets an empty holder).
GameObject& buildCarPurchaseButton(GameObject& parent, int carIndex);
// The game-services sign-in button "SignIn" under `parent` (calls GPGSignIn), with the Gpgenable
// that hides it for a player who signed in before.
Button& addGamesSignIn(GameObject& parent, const kit::Layout& layout);
// Adds the cross-promotion links (OpenPromo1..4) with their store pages to `host`.
openlink& addPromotionLinks(GameObject& host);

}  // namespace sl
