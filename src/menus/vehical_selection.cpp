#include "menus/vehical_selection.h"

#include <optional>

#include "core/prefs_keys.h"
#include "menus/car_purchase.h"
#include "menus/main_menu_controller.h"
#include "platform/audio/audio_source.h"

namespace sl {
namespace {

// This screen offers cars 0..kLastCar only, bought with coins alone.
constexpr int kLastCar = 9;

}  // namespace

bool VehicalSelection::owned(int index) const {
    return index <= kLastCar && car_purchase::owned(engine().prefs(), index);
}

void VehicalSelection::Start() {
    PrefsStore& prefs = engine().prefs();
    engine().time().timeScale = 1.f;
    if (!prefs.HasKey(pref_keys::kVehical)) prefs.SetInt(pref_keys::kVehical, 0);
    if (totalCoins) totalCoins->text = std::to_string(prefs.GetInt(pref_keys::kEarn));
    for (int i = 1; i <= kLastCar; ++i)
        if (!prefs.HasKey(pref_keys::unlockVehical(i))) prefs.SetInt(pref_keys::unlockVehical(i), 0);
    count = 0;
    showOnly(0);
    setShown(leftArrow, false);
    if (prefs.GetInt(pref_keys::kMusic) == 1 && SoundPlay)
        if (AudioSource* a = SoundPlay->get<AudioSource>()) a->Play();
}

void VehicalSelection::clickSound() {
    if (engine().prefs().GetInt(pref_keys::kSound) != 1 || !SoundPlay) return;
    if (AudioSource* a = SoundPlay->get<AudioSource>()) {
        a->mute = false;
        a->Play();
    }
}

void VehicalSelection::showOnly(int index) {
    for (auto& o : vehicalList) setShown(o, false);
    for (auto& o : properties) setShown(o, false);
    if (index >= 0 && static_cast<size_t>(index) < vehicalList.size())
        setShown(vehicalList[static_cast<size_t>(index)], true);
    if (index >= 0 && static_cast<size_t>(index) < properties.size())
        setShown(properties[static_cast<size_t>(index)], true);
}

void VehicalSelection::showLockState() {
    if (count < 0 || count > kLastCar) return;
    const bool open = owned(count);
    if (priceText && static_cast<size_t>(count) < price.size())
        priceText->text = price[static_cast<size_t>(count)];
    setShown(_lock, !open);
    if (priceText) priceText->gameObject().SetActive(!open);
    if (open) setShown(priceLabel, false);
}

void VehicalSelection::right() {
    clickSound();
    setShown(leftArrow, true);
    ++count;
    showLockState();
    showOnly(count);
    // With 10 cars the right arrow goes away when count reaches 9, the last index. The cast to int
    // keeps the subtraction from wrapping when the list holds fewer than two cars.
    if (count > static_cast<int>(vehicalList.size()) - 2) setShown(rightArow, false);
}

void VehicalSelection::left() {
    clickSound();
    setShown(rightArow, true);
    --count;
    showLockState();
    showOnly(count);
    if (count == 0) setShown(leftArrow, false);
}

void VehicalSelection::BuyVehical() {
    PrefsStore& prefs = engine().prefs();
    if (owned(count)) {
        prefs.SetInt(pref_keys::kVehical, count);
        prefs.SetInt(pref_keys::kMainMenuVehical, prefs.GetInt(pref_keys::kVehical));
        engine().scenes().LoadScene(2);
        return;
    }
    const std::optional<int> cost = car_purchase::price(price, count);
    earn = prefs.GetInt(pref_keys::kEarn);
    const bool affordable = car_purchase::affordable(earn, cost);
    setShown(affordable ? UnlockPanel : lockPanel, true);
    if (affordable && isbool && count >= 1 && count <= kLastCar) {
        car_purchase::buy(prefs, count, *cost);
        setShown(_lock, false);
        if (priceText) priceText->gameObject().SetActive(false);
        setShown(priceLabel, false);
    }
    isbool = false;
}

void VehicalSelection::UnlockYes() {
    clickSound();
    isbool = true;
    BuyVehical();
    if (totalCoins) totalCoins->text = std::to_string(engine().prefs().GetInt(pref_keys::kEarn));
    setShown(UnlockPanel, false);
}

void VehicalSelection::UnlockNo() {
    clickSound();
    setShown(UnlockPanel, false);
}

void VehicalSelection::LockOk() {
    clickSound();
    setShown(lockPanel, false);
}

void VehicalSelection::Back() {
    clickSound();
    engine().scenes().LoadScene(0);
}

void VehicalSelection::Next() {
    clickSound();
    engine().scenes().LoadScene(2);
}

}  // namespace sl
