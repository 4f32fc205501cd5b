#include "menus/car_purchase.h"

#include "core/prefs_keys.h"
#include "core/totals.h"

namespace sl::car_purchase {

bool forSale(int car) {
    return car >= 1 && car <= kLastCar;
}

bool owned(const PrefsStore& prefs, int car) {
    return car == 0 || (forSale(car) && prefs.GetInt(pref_keys::unlockVehical(car)) == 1);
}

int starsNeeded(int car) {
    switch (car) {
        case 2:
            return 20;
        case 4:
            return 50;
        case 7:
            return 75;
        default:
            return 0;
    }
}

std::optional<int> price(const std::vector<std::string>& prices, int car) {
    if (car < 0 || static_cast<size_t>(car) >= prices.size()) return std::nullopt;
    return totals::parsePrice(prices[static_cast<size_t>(car)]);
}

bool affordable(int coins, std::optional<int> price) {
    return price.has_value() && coins >= *price;
}

int buy(PrefsStore& prefs, int car, int price) {
    prefs.SetInt(pref_keys::unlockVehical(car), 1);
    const int left = prefs.GetInt(pref_keys::kEarn) - price;
    prefs.SetInt(pref_keys::kEarn, left);
    return left;
}

}  // namespace sl::car_purchase
