// The garage: browsing the cars, buying one with coins (and stars for three of them), and leaving
// for mode selection or back to the main view.
#include <optional>
#include <string>

#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "menus/car_purchase.h"
#include "menus/main_menu_controller.h"
#include "services/service_calls.h"

namespace sl {
namespace {

// The position of a star-gated car's text in CarStars.
int starTextIndex(int car) {
    // Only meaningful for a star-gated car: any index other than 2 or 4 gives 2, the place of car
    // 7. Callers check starsNeeded first, and a newly gated car needs an entry in both functions.
    return car == 2 ? 0 : car == 4 ? 1 : 2;
}

// The achievement a coin purchase of `car` reports, or 0.
int purchaseAchievement(int car) {
    switch (car) {
        case 1:
            return 2;
        case 3:
            return 3;
        case 4:
            return 5;
        case 5:
            return 6;
        case 6:
            return 8;
        case 7:
            return 9;
        case 10:
            return 10;
        default:
            return 0;
    }
}

template <class T>
T* at(std::vector<Ref<T>>& list, int index) {
    // An index outside the list gives null, which show() ignores, so a car with no entry in a
    // decor list needs no special case.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}

void show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

bool MainMenuController_Zell::carOwned(int index) const {
    return car_purchase::owned(engine().prefs(), index);
}

void MainMenuController_Zell::right(int Counter) {
    btnClickSound();
    count = Counter;
    showCarOffer(Counter);
    hideAllCarDecor();
    showCarModel(Counter);
    showCarDecor(Counter);
    if (instantiatedCar) carShown.raise(*instantiatedCar);
}

void MainMenuController_Zell::refreshShownCar() {
    if (CarBg && CarBg->activeSelf()) showCarOffer(count);
}

void MainMenuController_Zell::showCarOffer(int n) {
    setShown(CarStar, false);
    if (n >= 0 && n <= car_purchase::kLastCar) {
        bool owned = carOwned(n);
        bool starGated = !owned && car_purchase::starsNeeded(n) > 0;
        if (priceText && static_cast<size_t>(n) < price.size())
            priceText->text = price[static_cast<size_t>(n)];
        setShown(_lock, !owned);
        // A car without an upgrade panel (the eleventh) offers no upgrade view.
        setShown(upgradeBtn, owned && static_cast<size_t>(n) < upgradePanel.size());
        if (priceText) priceText->gameObject().SetActive(!owned && !starGated);
        setShown(priceLabel, !owned && !starGated);
        if (starGated) {
            setShown(CarStar, true);
            size_t i = static_cast<size_t>(starTextIndex(n));
            if (CarStarText && i < CarStars.size()) CarStarText->text = CarStars[i];
        }
        setShown(nextbtn, !owned);
        setShown(racebtn, owned);
        // A locked car offers a purchase again, whatever the button showed after the last one.
        if (!owned) setBuyButtonLook(buySprite, buyCaption);
        // A locked car's in-app offer is the only one up; an owned car (maybe bought while on show)
        // takes down its own offer and leaves the others as they are.
        if (!owned) ManageInAppButtons();
        show(at(InAppBuyButtons, n - 1), !owned);
    }
}

void MainMenuController_Zell::hideAllCarDecor() {
    for (auto& o : properties) setShown(o, false);
    for (auto& o : CarsNames) setShown(o, false);
    for (auto& o : highlighter) setShown(o, false);
}

void MainMenuController_Zell::showCarDecor(int index) {
    show(at(properties, index), true);
    show(at(CarsNames, index), true);
    show(at(highlighter, index), true);
}

void MainMenuController_Zell::showCarModel(int index) {
    // The old model goes before the index is checked, so an index without a model leaves the stand
    // empty rather than showing the wrong car.
    if (instantiatedCar) engine().Destroy(*instantiatedCar);
    instantiatedCar.reset();
    if (index < 0 || static_cast<size_t>(index) >= vehicalList.size() || !CarPoint) return;
    Transform& point = CarPoint->transform();
    GameObject& car =
        engine().Instantiate(vehicalList[static_cast<size_t>(index)], point.position(), point.rotation());
    // The local scale is noted before the car gets its parent and written back afterwards, so that
    // joining the parent can't change the car's size.
    carScale = car.transform().localScale;
    if (CarParent) car.setParent(CarParent.get(), true);
    car.transform().localScale = carScale;
    instantiatedCar = car;
}

void MainMenuController_Zell::BuyVehical() {
    PrefsStore& prefs = engine().prefs();
    const int n = count;
    if (n == 0) {
        if (prefs.GetInt(pref_keys::kTutStates) == 4 && TutStates.size() > 3) setShown(TutStates[3], false);
        prefs.SetInt(pref_keys::kVehical, 0);
        MainMenuCar_Setting();
        prefs.SetFloat(pref_keys::kCarParentPosChanger, _carParentPosChanger);
        setShown(loading, true);
        Invoke(&MainMenuController_Zell::SceneDelay, 3.f);
        return;
    }
    earn = prefs.GetInt(pref_keys::kEarn);
    if (car_purchase::forSale(n) && carOwned(n)) {
        prefs.SetInt(pref_keys::kVehical, n);
        MainMenuCar_Setting();
        prefs.SetFloat(pref_keys::kCarParentPosChanger, _carParentPosChanger);
        engine().scenes().LoadScene(scene_names::kModeSelection);
        return;
    }
    const std::optional<int> cost = car_purchase::price(price, n);
    const int stars = prefs.GetInt(pref_keys::kTotalStars);
    const bool affordable = car_purchase::affordable(earn, cost);
    const int starsNeeded = car_purchase::starsNeeded(n);
    const bool gated = starsNeeded > 0;
    auto notice = [&](const char* text) {
        setShown(lockPanel, true);
        if (GameObject* label = engine().Find("Insufficient"))
            if (Text* t = label->get<Text>()) t->text = text;
    };
    if (!affordable)
        notice(gated ? "Insufficient Coins/Stars" : "Insufficient Coins");
    else if (gated && stars < starsNeeded)
        notice("Insufficient Stars");
    else
        setShown(UnlockPanel, true);

    // The confirmation was only offered when the stars sufficed, so the purchase tests coins only.
    if (affordable && isbool && car_purchase::forSale(n)) {
        earn = car_purchase::buy(prefs, n, *cost);
        setShown(_lock, false);
        if (priceText) priceText->gameObject().SetActive(false);
        setShown(priceLabel, false);
        if (gated) setShown(CarStar, false);
        // The car is owned now: its own offer of an in-app purchase is moot.
        show(at(InAppBuyButtons, n - 1), false);
        if (int a = purchaseAchievement(n)) games::UnlockAchievment(a);
        if (n == 1) prefs.SetInt(pref_keys::kCivicUnlock, 1);
    }
    isbool = false;
}

void MainMenuController_Zell::UnlockYes() {
    btnClickSound();
    isbool = true;
    BuyVehical();
    // Every total label, the top bar's too, shows the stored coins after the purchase.
    TotalCoinsTextUpdate();
    // Has to follow BuyVehical, because its confirmed pass runs the same checks again and reopens
    // this panel when coins and stars suffice.
    setShown(UnlockPanel, false);
    setBuyButtonLook(nextSprite, nextCaption);
    // Ownership is read again here, after the purchase has stored its flag.
    setShown(upgradeBtn, static_cast<size_t>(count) < upgradePanel.size() && carOwned(count));
}

void MainMenuController_Zell::UnlockNo() {
    btnClickSound();
    setShown(UnlockPanel, false);
}

void MainMenuController_Zell::LockOk() {
    btnClickSound();
    setShown(lockPanel, false);
}

void MainMenuController_Zell::SceneDelay() {
    engine().scenes().LoadScene(scene_names::kModeSelection);
}

void MainMenuController_Zell::MainMenuCar_Setting() {
    engine().prefs().SetInt(pref_keys::kMainMenuVehical, engine().prefs().GetInt(pref_keys::kVehical));
}

void MainMenuController_Zell::Back() {
    PrefsStore& prefs = engine().prefs();
    _carParentPosChanger = prefs.GetFloat(pref_keys::kCarParentPosChanger);
    hideAllCarDecor();
    if (instantiatedCar) engine().Destroy(*instantiatedCar);
    instantiatedCar.reset();
    setShown(upgradeBtn, true);
    setShown(property, false);
    btnClickSound();
    setShown(MainBg, true);
    setShown(CarBg, false);
    count = prefs.GetInt(pref_keys::kVehical);
    showCarDecor(count);
    setShown(CarStar, false);
    showCarModel(count);
    if (instantiatedCar) carShown.raise(*instantiatedCar);
    TotalCoinsTextUpdate();
    if (prefs.GetInt(pref_keys::kADD) == 1) ads::ShowSequence(3);
}

void MainMenuController_Zell::setBuyButtonLook(const std::string& sprite, const std::string& caption) {
    if (!nextbtn) return;
    if (Image* img = nextbtn->get<Image>()) img->sprite = sprite;
    // The caption is found by name: a button called "Buy" needs a child called "BuyText", and
    // renaming just one of them leaves the caption unchanged.
    if (GameObject* label = nextbtn->findChild(nextbtn->name() + "Text"))
        if (Text* t = label->get<Text>()) t->text = caption;
}

void MainMenuController_Zell::ManageInAppButtons() {
    for (auto& b : InAppBuyButtons) setShown(b, false);
}

// Sets the whole local position, so x and y go back to 0. The value is stored only when BuyVehical
// accepts an owned car.
void MainMenuController_Zell::CarContainer_Mover(float mover) {
    _carParentPosChanger = mover;
    if (CarParentMover) CarParentMover->transform().localPosition = Vec3(0.f, 0.f, mover);
}

void MainMenuController_Zell::CointainerPos(float pos) {
    engine().prefs().SetFloat(pref_keys::kCarNameContainer, pos);
}

}  // namespace sl
