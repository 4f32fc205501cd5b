/*
 * Holds the table of store products and looks entries up by their success handler. Both functions
 * share one list, built at the first call.
 */
#include "scenes/store_products.h"

namespace sl {

const std::vector<StoreProductBinding>& storeProducts() {
    // The list is a constant static, so the pointers storeProductFor hands out stay valid after
    // the call.
    static const std::vector<StoreProductBinding> products = [] {
        std::vector<StoreProductBinding> p = {
            {"com.stuntline.coins3000", "3,000 Coins", "$0.99", "buyCoin_1"},
            {"com.stuntline.coins5000", "5,000 Coins", "$1.49", "buyCoin_2"},
            {"com.stuntline.coins15000", "15,000 Coins", "$3.99", "buyCoin_3"},
            {"com.stuntline.coins50000", "50,000 Coins", "$9.99", "buyCoin_4"},
            {"com.stuntline.removeads", "Remove Ads", "$2.99", "RemoveAdd"},
            {"com.stuntline.allcars", "All Cars + No Ads", "$14.99", "BuyAllCarsRemoveAds"},
        };
        for (int n = 2; n <= 10; ++n) {
            // Ids and handlers use two digits, titles do not: 2 gives car02, BuySuccessCar02 and
            // "Car 2"; 10 stays 10.
            std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
            p.push_back(
                {"com.stuntline.car" + nn, "Car " + std::to_string(n), "$1.99", "BuySuccessCar" + nn});
        }
        return p;
    }();
    return products;
}

const StoreProductBinding* storeProductFor(const std::string& handler) {
    for (const auto& p : storeProducts())
        if (p.handler == handler) return &p;
    return nullptr;
}

}  // namespace sl
