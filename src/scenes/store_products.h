#pragma once
// The store's products (store configuration) and the success handler each is bound to.
#include <string>
#include <vector>

namespace sl {

struct StoreProductBinding {
    std::string productId;
    std::string title;
    std::string price;
    std::string handler;  // the IAPSuccess operation; also the product button's name
};

const std::vector<StoreProductBinding>& storeProducts();
// The binding whose handler is `handler`, or nullptr.
const StoreProductBinding* storeProductFor(const std::string& handler);

}  // namespace sl
