#include "menus/menu_looks.h"

#include "core/prefs_keys.h"
#include "menus/paint.h"
#include "upgrades/upgrade_tables.h"
#include "world/car_builder.h"

namespace sl {

void SignInButtonLook::Update() {
    int signedIn = engine().prefs().GetInt(pref_keys::kGPGLoggedIn) == 1 ? 1 : 0;
    if (signedIn == shown_) return;
    shown_ = signedIn;
    if (caption) caption->text = signedIn ? signedInText : signedOutText;
    if (background) background->color = signedIn ? signedInColor : signedOutColor;
}

void CarSelectorLook::OnEnable() {
    for (size_t c = 0; c < models.size(); ++c) {
        if (!models[c]) continue;
        CarBody* body = models[c]->get<CarBody>();
        Color32 paint;
        if (body &&
            hexColorGetter_Zell::HexToColor(engine().prefs().GetString(pref_keys::carColor(c)), paint))
            body->paint(0, toColor(paint));
    }
    const char* keys[4] = {pref_keys::kSpeedFillBar, pref_keys::kNitroFillBar, pref_keys::kAccelFillBar,
                           pref_keys::kStrFillBar};
    for (const BorrowedStats& b : borrowedStats) {
        const std::string car = std::to_string(upgradeCarIndex(b.car));
        for (size_t k = 0; k < 4; ++k)
            if (b.bars[k]) b.bars[k]->setFillAmount(engine().prefs().GetFloat(keys[k] + car));
    }
    Update();
}

void CarSelectorLook::Update() {
    const PrefsStore& prefs = engine().prefs();
    for (size_t c = 1; c < locks.size(); ++c) {
        if (!locks[c]) continue;
        bool owned = prefs.GetInt(pref_keys::unlockVehical(c)) == 1;
        if (locks[c]->activeSelf() == owned) locks[c]->SetActive(!owned);
    }
}

void PurchaseQuestion::OnEnable() {
    // Calling an empty `std::function` throws, so both callbacks are tested before use.
    if (!message || !shownCar || !priceOf) return;
    int car = shownCar();
    message->text = "Buy the " + carDisplayName(car) + " for " + priceOf(car) + " coins?";
}

std::string priceAt(const std::vector<std::string>& prices, int car) {
    return car >= 0 && static_cast<size_t>(car) < prices.size() ? prices[static_cast<size_t>(car)] : "";
}

}  // namespace sl
