#pragma once
// The rule of buying a car, the same on every screen that sells one: car 0 is every player's from
// the start; cars 1..kLastCar are bought with coins, and three of them also ask for a star total
// (a threshold, never spent); a bought car stays the player's for good.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/prefs_store.h"

namespace sl::car_purchase {

// The last car that can be bought: cars 1..kLastCar each have an ownership key.
constexpr int kLastCar = 10;

// Whether `car` is one that can be bought (1..kLastCar).
bool forSale(int car);
// Whether the player owns `car`: car 0 always, a car for sale once it is bought.
bool owned(const PrefsStore& prefs, int car);
// The star total `car` asks for besides its price (cars 2, 4 and 7), or 0.
int starsNeeded(int car);
// The coin price of `car` from a screen's price texts, or nothing when it has none that reads as
// a price (such a car cannot be paid).
std::optional<int> price(const std::vector<std::string>& prices, int car);
// Whether `coins` pay `price`.
bool affordable(int coins, std::optional<int> price);
// Makes car `car` (for sale) the player's and takes `price` (one that `affordable` accepted) from
// the stored coins; returns the coins left.
int buy(PrefsStore& prefs, int car, int price);

}  // namespace sl::car_purchase
