#include "services/iap_success.h"

#include "core/prefs_keys.h"
#include "core/totals.h"
#include "services/service_calls.h"

namespace sl {

void IAPSuccess::addCoins(int coins) {
    totals::add(engine().prefs(), pref_keys::kEarn, coins);
}

void IAPSuccess::buyCoin_1() {
    record("buyCoin_1");
    addCoins(3000);
}
void IAPSuccess::buyCoin_2() {
    record("buyCoin_2");
    addCoins(5000);
}
void IAPSuccess::buyCoin_3() {
    record("buyCoin_3");
    addCoins(15000);
}
void IAPSuccess::buyCoin_4() {
    record("buyCoin_4");
    addCoins(50000);
}

void IAPSuccess::record(const char* handler) {
    engine().trace().record(handler);
}

void IAPSuccess::buyCar(const char* handler, int garageIndex) {
    record(handler);
    unlockCar(garageIndex);
}

void IAPSuccess::unlockCar(int garageIndex) {
    engine().prefs().SetInt(pref_keys::unlockVehical(garageIndex), 1);
}

void IAPSuccess::removeAds() {
    engine().prefs().SetInt(pref_keys::kADD, 0);
    // Screens only hide banners while ads are on, so one already on screen is taken down here.
    ads::HideBanner();
    ads::HideBanner02();
    ads::HideAdmobBannerRectangle();
}

void IAPSuccess::BuyAllCarsRemoveAds() {
    record("BuyAllCarsRemoveAds");
    // Indices 1 to 9 are the same cars that BuySuccessCar02 to BuySuccessCar10 unlock singly.
    for (int car = 1; car <= 9; ++car) unlockCar(car);
    removeAds();
}

void IAPSuccess::RemoveAdd() {
    record("RemoveAdd");
    removeAds();
}

void IAPSuccess::Purchasefail() {
    record("Purchasefail");
    if (failpanel) failpanel->SetActive(true);
    Invoke(&IAPSuccess::offpanel, 2.f);
}

void IAPSuccess::offpanel() {
    if (failpanel) failpanel->SetActive(false);
}

}  // namespace sl
