#pragma once
// Completed store purchases turned into progress: each product button's completion is bound to one
// of the success handlers, its failure to Purchasefail. Coin packs add to "earn"; car products
// unlock cars; the ad-removal products switch ads off ("ADD" = 0) and take down any banner on
// screen. Rewarded videos stay available, as the player asks for them.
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
    void BuySuccessCar02() { unlockCar(1); }
    void BuySuccessCar03() { unlockCar(2); }
    void BuySuccessCar04() { unlockCar(3); }
    void BuySuccessCar05() { unlockCar(4); }
    void BuySuccessCar06() { unlockCar(5); }
    void BuySuccessCar07() { unlockCar(6); }
    void BuySuccessCar08() { unlockCar(7); }
    void BuySuccessCar09() { unlockCar(8); }
    void BuySuccessCar10() { unlockCar(9); }
    // Cars 1..9 ("UnlockVehical10" stays as it was) and no more ads.
    void BuyAllCarsRemoveAds();
    void RemoveAdd();
    void Purchasefail();
    void offpanel();

private:
    void addCoins(int coins);
    void unlockCar(int garageIndex);
    void removeAds();
};

}  // namespace sl
