#pragma once
// Completed store purchases turned into progress: each product button's completion is bound to one
// of the success handlers, its failure to Purchasefail. Coin packs add to "earn"; car products
// unlock cars; the ad-removal products switch ads off ("ADD" = 0) and take down any banner on
// screen. Rewarded videos stay available, as the player asks for them. Each handler's call is
// recorded in the trace.
#include "platform/engine/engine.h"

namespace sl {

class IAPSuccess : public Component {
public:
    Ref<GameObject> failpanel;  // shown for 2 s when a purchase fails

    void buyCoin_1();
    void buyCoin_2();
    void buyCoin_3();
    void buyCoin_4();
    // BuySuccessCarNN unlocks the garage car with index NN - 1.
    void BuySuccessCar02() { buyCar("BuySuccessCar02", 1); }
    void BuySuccessCar03() { buyCar("BuySuccessCar03", 2); }
    void BuySuccessCar04() { buyCar("BuySuccessCar04", 3); }
    void BuySuccessCar05() { buyCar("BuySuccessCar05", 4); }
    void BuySuccessCar06() { buyCar("BuySuccessCar06", 5); }
    void BuySuccessCar07() { buyCar("BuySuccessCar07", 6); }
    void BuySuccessCar08() { buyCar("BuySuccessCar08", 7); }
    void BuySuccessCar09() { buyCar("BuySuccessCar09", 8); }
    void BuySuccessCar10() { buyCar("BuySuccessCar10", 9); }
    // Cars 1..9 ("UnlockVehical10" stays as it was) and no more ads.
    void BuyAllCarsRemoveAds();
    void RemoveAdd();
    void Purchasefail();
    void offpanel();

private:
    void record(const char* handler);
    void addCoins(int coins);
    void buyCar(const char* handler, int garageIndex);
    void unlockCar(int garageIndex);
    void removeAds();
};

}  // namespace sl
