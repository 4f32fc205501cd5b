#include "scenes/monetization_panels.h"

#include <string>

#include "gameplay/hide_after.h"
#include "menus/main_menu_controller.h"
#include "platform/packages/in_app_store.h"
#include "scenes/store_products.h"
#include "scenes/ui_kit.h"
#include "services/free_cash.h"
#include "services/free_cash_script.h"
#include "services/gpg_enable.h"
#include "services/gpg_manager.h"
#include "services/iap_success.h"

namespace sl {
namespace {

struct OfferCard {
    const char* button;
    const char* coins;
    int videos;
};

template <class Offer>
Offer& offerCard(GameObject& panel, const std::string& name, const OfferCard& card, float x,
                 void (Offer::*watch)()) {
    GameObject& box = kit::panel(panel, name, {Anchor::Center, Vec2(x, -20.f), Vec2(200.f, 320.f)},
                                 kit::theme::kPanelLight);
    Offer& offer = box.add<Offer>();
    kit::image(box, name + "Coin", {Anchor::Top, Vec2(0.f, -70.f), Vec2(80.f, 80.f)}, kit::theme::kAccent,
               "coin");
    kit::label(box, name + "Amount", card.coins, {Anchor::Top, Vec2(0.f, -140.f), Vec2(190.f, 50.f)}, 40.f,
               kit::theme::kAccent)
        .bold = true;
    kit::label(box, name + "Videos", "Watch " + std::to_string(card.videos) + " videos",
               {Anchor::Top, Vec2(0.f, -185.f), Vec2(196.f, 36.f)}, 24.f);
    kit::label(box, name + "Of", "/ " + std::to_string(card.videos),
               {Anchor::Top, Vec2(42.f, -225.f), Vec2(70.f, 36.f)}, 26.f, kit::theme::kText, TextAlign::Left);
    offer.AdsText =
        Ref<Text>(kit::label(box, "AdsText", "0", {Anchor::Top, Vec2(-28.f, -225.f), Vec2(60.f, 36.f)}, 26.f,
                             kit::theme::kGreen, TextAlign::Right));
    Button& b = kit::button(box, card.button, "Watch", {Anchor::Bottom, Vec2(0.f, 45.f), Vec2(170.f, 64.f)},
                            kit::theme::kGreen);
    Ref<Offer> self(offer);
    b.onClick.add([self, watch] {
        if (self) (self.get()->*watch)();
    });
    return offer;
}

// The scene's purchase results and their failure notice, kept beside the canvas's other panels so
// the notice shows whichever panel is open.
IAPSuccess& purchaseResults(GameObject& anyUnderCanvas) {
    // Climbs to the topmost parent so that callers at different depths reach the same holder. The
    // object passed in must already be attached to its canvas, or the climb stops too early and a
    // separate set is built.
    GameObject* root = &anyUnderCanvas;
    while (root->parent()) root = root->parent();
    // The first product button creates the holder and later ones reuse it. The name "IAPSuccess"
    // is the key, so renaming the object would give each button its own results and notices.
    if (GameObject* existing = root->findChild("IAPSuccess"))
        if (IAPSuccess* s = existing->get<IAPSuccess>()) return *s;
    GameObject& holder = kit::group(*root, "IAPSuccess", {Anchor::Center, Vec2(0.f), Vec2(10.f, 10.f)});
    IAPSuccess& results = holder.add<IAPSuccess>();
    GameObject& fail =
        kit::panel(*root, "failpanel", {Anchor::Center, Vec2(0.f), Vec2(560.f, 200.f)}, kit::theme::kRed);
    kit::label(fail, "failpanelText", "Purchase failed", {Anchor::Stretch, Vec2(0.f), Vec2(20.f)}, 40.f)
        .bold = true;
    fail.SetActive(false);
    results.failpanel = Ref<GameObject>(fail);
    GameObject& done =
        kit::panel(*root, "donepanel", {Anchor::Center, Vec2(0.f), Vec2(560.f, 200.f)}, kit::theme::kGreen);
    kit::label(done, "donepanelText", "Purchase complete", {Anchor::Stretch, Vec2(0.f), Vec2(20.f)}, 40.f,
               kit::theme::kTextDark)
        .bold = true;
    // The success notice is not handed to `results`; purchaseCompleted finds it by the name
    // "donepanel", which must therefore match there.
    done.add<HideAfter>().seconds = 2.f;
    done.SetActive(false);
    return results;
}

// After a completed purchase: a short "Purchase complete" notice, and the main menu's totals and the
// garage's car on show (bought now) show the stored values at once.
void purchaseCompleted(GameObject& anyUnderCanvas) {
    GameObject* root = &anyUnderCanvas;
    while (root->parent()) root = root->parent();
    if (GameObject* done = root->findChild("donepanel")) {
        // Switching it off first makes the next call a real activation even if the notice is still
        // up from an earlier purchase.
        done->SetActive(false);
        done->SetActive(true);
    }
    // The menu controller exists only in some scenes; elsewhere the instance is null and there are
    // no totals to refresh.
    if (MainMenuController_Zell* menu = MainMenuController_Zell::instance.get()) {
        menu->TotalCoinsTextUpdate();
        menu->refreshShownCar();
    }
}

// A product button named after its success handler, bound to it and to Purchasefail.
Button& productButton(GameObject& parent, const std::string& handler, void (IAPSuccess::*success)(),
                      Vec2 offset, Vec2 size, const std::string& caption) {
    const StoreProductBinding* product = storeProductFor(handler);
    Button& b =
        kit::button(parent, handler, caption, {Anchor::Center, offset, size}, kit::theme::kGreen, 26.f);
    IAPButton& iap = b.gameObject().add<IAPButton>();
    // With no entry in the product table the handler name itself serves as the product id, so the
    // button is still created.
    iap.productId = product ? product->productId : handler;
    Ref<IAPSuccess> results(purchaseResults(parent));
    Ref<GameObject> self(b.gameObject());
    iap.onPurchaseComplete.add([results, success, self](const StoreProduct&) {
        // The success method has to run before purchaseCompleted, which redraws from stored values
        // and would otherwise show those from before the purchase.
        if (results) (results.get()->*success)();
        if (self) purchaseCompleted(*self);
    });
    iap.onPurchaseFailed.add([results](const StoreProduct&, PurchaseFailureReason) {
        if (results) results->Purchasefail();
    });
    return b;
}

}  // namespace

// The cards are built before the popup they share, so their popup fields are filled in by the loop
// at the end. The base-class pointers make that possible although each offer is a different type.
void buildFreeCoinsOffers(GameObject& panel) {
    std::vector<FreeCashOffer*> offers = {
        &offerCard<FreeCash1>(panel, "FreeCash1", {"WatchAdFor2000", "5000", 3}, -315.f,
                              &FreeCash1::WatchAdFor2000),
        &offerCard<FreeCash2>(panel, "FreeCash2", {"WatchAdFor5000", "10000", 5}, -105.f,
                              &FreeCash2::WatchAdFor5000),
        &offerCard<FreeCash3>(panel, "FreeCash3", {"WatchAdFor15000", "15000", 10}, 105.f,
                              &FreeCash3::WatchAdFor15000),
        &offerCard<FreeCash4>(panel, "FreeCash4", {"WatchAdFor50000", "20000", 20}, 315.f,
                              &FreeCash4::WatchAdFor50000),
    };

    GameObject& popup = kit::panel(panel, "FreeCashPopup", {Anchor::Center, Vec2(0.f), Vec2(620.f, 400.f)},
                                   kit::theme::kPanel);
    kit::label(popup, "FreeCashPopupTitle", "YOU GOT", {Anchor::Top, Vec2(0.f, -50.f), Vec2(560.f, 50.f)},
               36.f)
        .bold = true;
    Text& amount = kit::label(popup, "FreeCashText", "", {Anchor::Center, Vec2(0.f, 40.f), Vec2(560.f, 80.f)},
                              64.f, kit::theme::kAccent);
    amount.bold = true;
    kit::label(popup, "TotalCoinsCaption", "Coins", {Anchor::Center, Vec2(-80.f, -40.f), Vec2(200.f, 40.f)},
               26.f);
    Text& total =
        kit::label(popup, "TotalCoinsText", "0", {Anchor::Center, Vec2(80.f, -40.f), Vec2(200.f, 40.f)}, 26.f,
                   kit::theme::kAccent);
    // The script sits on the popup it controls, and the OK button reaches it through a Ref rather
    // than a captured reference.
    FreeCashScript& script = popup.add<FreeCashScript>();
    script.FreeCashPopup = Ref<GameObject>(popup);
    script.TotalCoinsText = Ref<Text>(total);
    Ref<FreeCashScript> scriptRef(script);
    kit::button(popup, "CloseFreeCashPopup", "OK", {Anchor::Bottom, Vec2(0.f, 50.f), Vec2(200.f, 64.f)},
                kit::theme::kGreen)
        .onClick.add([scriptRef] {
            if (scriptRef) scriptRef->CloseFreeCashPopup();
        });
    for (FreeCashOffer* offer : offers) {
        offer->FreeCashPopup = Ref<GameObject>(popup);
        offer->FreeCashText = Ref<Text>(amount);
    }
    popup.SetActive(false);
}

void buildCoinPacks(GameObject& panel) {
    struct Pack {
        const char* handler;
        void (IAPSuccess::*success)();
    };
    const Pack packs[] = {
        {"buyCoin_1", &IAPSuccess::buyCoin_1}, {"buyCoin_2", &IAPSuccess::buyCoin_2},
        {"buyCoin_3", &IAPSuccess::buyCoin_3}, {"buyCoin_4", &IAPSuccess::buyCoin_4},
        {"RemoveAdd", &IAPSuccess::RemoveAdd}, {"BuyAllCarsRemoveAds", &IAPSuccess::BuyAllCarsRemoveAds}};
    for (size_t i = 0; i < std::size(packs); ++i) {
        const StoreProductBinding* product = storeProductFor(packs[i].handler);
        // Lays the packs out three to a row: x runs through -285, 0 and 285, and the second row
        // starts at i = 3. Index 4, for example, lands at (0, -140). Cards 265 wide leave 20
        // between columns.
        float x = -285.f + 285.f * static_cast<float>(i % 3);
        float y = i < 3 ? 70.f : -140.f;
        GameObject& card =
            kit::panel(panel, std::string(packs[i].handler) + "Card",
                       {Anchor::Center, Vec2(x, y), Vec2(265.f, 190.f)}, kit::theme::kPanelLight);
        // This lookup serves only the title and price; productButton repeats it for the product
        // id. Without an entry the card shows the handler name and the button says "Buy".
        kit::label(card, std::string(packs[i].handler) + "Title", product ? product->title : packs[i].handler,
                   {Anchor::Top, Vec2(0.f, -40.f), Vec2(250.f, 44.f)}, 26.f)
            .bold = true;
        productButton(card, packs[i].handler, packs[i].success, Vec2(0.f, -40.f), Vec2(200.f, 64.f),
                      product ? product->price : "Buy");
    }
}

GameObject& buildCarPurchaseButton(GameObject& parent, int carIndex) {
    GameObject& holder = kit::group(parent, "InAppBuy" + std::to_string(carIndex),
                                    {Anchor::Bottom, Vec2(0.f, 40.f), Vec2(220.f, 70.f)});
    // Entry k belongs to garage car k + 1, whose handler carries the number k + 2. The order must
    // follow the car indices, because the table is read by position.
    static void (IAPSuccess::*const cars[])() = {
        &IAPSuccess::BuySuccessCar02, &IAPSuccess::BuySuccessCar03, &IAPSuccess::BuySuccessCar04,
        &IAPSuccess::BuySuccessCar05, &IAPSuccess::BuySuccessCar06, &IAPSuccess::BuySuccessCar07,
        &IAPSuccess::BuySuccessCar08, &IAPSuccess::BuySuccessCar09, &IAPSuccess::BuySuccessCar10};
    // The check guards the table access below. An index outside 1 to 9 still yields the holder, so
    // the caller gets a valid object with no button in it.
    if (carIndex < 1 || carIndex > 9) return holder;
    int number = carIndex + 1;
    // Pads to two digits to match the handler names: car 3 gives "BuySuccessCar04" and cars[2],
    // while car 9 gives "BuySuccessCar10" without the zero.
    std::string handler = "BuySuccessCar" + std::string(number < 10 ? "0" : "") + std::to_string(number);
    const StoreProductBinding* product = storeProductFor(handler);
    productButton(holder, handler, cars[carIndex - 1], Vec2(0.f), Vec2(220.f, 70.f),
                  "Buy " + (product ? product->price : std::string()));
    return holder;
}

Button& addGamesSignIn(GameObject& parent, const kit::Layout& layout) {
    Button& b = kit::button(parent, "SignIn", "SIGN IN", layout, kit::theme::kGreen, 24.f);
    b.onClick.add([] {
        // The manager is looked up at the click rather than at build time, so it may appear after
        // the button does. While there is none, the click does nothing.
        if (GPGManager* games = GPGManager::Instance()) games->GPGSignIn();
    });
    b.gameObject().add<Gpgenable>().signin = Ref<GameObject>(b.gameObject());
    return b;
}

// Creates no buttons; the component is returned so that the caller can bind its own to it.
openlink& addPromotionLinks(GameObject& host) {
    openlink& links = host.add<openlink>();
    links.storePages = {"https://play.google.com/store/apps/details?id=com.stuntline.offroad",
                        "https://play.google.com/store/apps/details?id=com.stuntline.bikes",
                        "https://play.google.com/store/apps/details?id=com.stuntline.parking",
                        "https://play.google.com/store/apps/details?id=com.stuntline.trucks"};
    return links;
}

}  // namespace sl
