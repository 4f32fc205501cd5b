#include "gameplay/free_mode_controller.h"

#include <algorithm>

#include "core/across_scenes.h"
#include "core/first_run.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "core/totals.h"
#include "gameplay/car_reset.h"
#include "gameplay/game_time_text.h"
#include "gameplay/steering_mode.h"
#include "platform/engine/log.h"
#include "platform/physics/vehicle_controller.h"
#include "services/service_calls.h"

namespace sl {

Ref<freeModeController_Zell> freeModeController_Zell::instance;

namespace {
// Scene arrays are expected to hold their entries; a short one gives its nearest entry, never a read
// past the end.
template <class T>
const T& entry(const std::vector<T>& values, int index, const char* field) {
    // Returned by reference, so it has to outlive the call; being static, it gives each T one
    // lasting empty value.
    static const T none{};
    if (values.empty()) {
        log::error("free roam: ", field, " is empty");
        return none;
    }
    // With 3 entries, index 5 gives entry 2 and index -1 gives entry 0.
    if (index < 0 || index >= static_cast<int>(values.size())) {
        int nearest = std::clamp(index, 0, static_cast<int>(values.size()) - 1);
        log::warn("free roam: ", field, " has no entry ", index, "; using ", nearest);
        return values[static_cast<size_t>(nearest)];
    }
    return values[static_cast<size_t>(index)];
}

bool adsOn() {
    return engine().prefs().GetInt(pref_keys::kADD) == 1;
}

// The pause panel's "ResetCar": the car that is driving goes back on the road.
void resetShownCar() {
    if (GameObject* car = engine().FindWithTag("Player"))
        if (auto* reset = car->get<CarReset>()) reset->PutRight();
}
}  // namespace

void freeModeController_Zell::Awake() {
    Engine& e = engine();
    auto& prefs = e.prefs();
    e.time().timeScale = 1.f;
    instance = Ref<freeModeController_Zell>(this);
    if (adsOn()) ads::screenOpened();

    int v = prefs.GetInt(pref_keys::kVehical);
    const Ref<GameObject>& car = entry(vehicals, v, "vehicals");
    if (car) {
        car->SetActive(true);
        if (auto* vc = car->getInChildren<VehicleController>(true)) applyUpgradeValues(*vc, prefs, v);
    }
    ChangeSkyboxes();
    if (!isgiftapear) {
        timer = entry(giftApearTime, e.random().Range(0, 3), "giftApearTime");
        countTimer = true;
    }
    first_run::freeRoam(prefs);
    carControl();
    e.audio().paused = false;
}

void freeModeController_Zell::ChangeSkyboxes() {
    if (skyboxes.empty()) return;
    int index = engine().random().Range(0, static_cast<int>(skyboxes.size()) - 1);
    engine().renderSettings().skybox = skyboxes[static_cast<size_t>(index)];
}

void freeModeController_Zell::carControl() {
    applyStoredSteeringMode(engine(), tildaybtn, LRbtn);
}

void freeModeController_Zell::Update() {
    Engine& e = engine();
    if (countTimer) {
        timer -= e.time().deltaTime;
        if (TimerText) TimerText->text = minutesSecondsText(timer);
    }
    if (timer < 0.f) {
        timer = 0.f;
        int r1 = e.random().Range(0, 3), r2 = e.random().Range(0, 3);
        const Ref<GameObject>& place = entry(giftPos, r1, "giftPos");
        const Ref<GameObject>& turn = entry(giftPos, r2, "giftPos");
        Vec3 position = place ? place->transform().position() : Vec3(0.f);
        Quat rotation = turn ? turn->transform().rotation() : Quat(1, 0, 0, 0);
        gift = Ref<GameObject>(e.Instantiate(giftBox, position, rotation));
        countTimer = false;
        if (TimerText) TimerText->text = minutesSecondsText(0.f);
        e.time().timeScale = 0.2f;
        setShown(girlPanel, true);
    }
}

void freeModeController_Zell::girlOk() {
    setShown(girlPanel, false);
    isGirl = true;
    if (adsOn()) ads::ShowSequence(0);
    engine().time().timeScale = 1.f;
}

void freeModeController_Zell::GiftReward() {
    Engine& e = engine();
    int kind = e.random().Range(0, 3);
    randomReward = kind;
    static const char* const keys[] = {pref_keys::kEarn, pref_keys::kTotalStars, pref_keys::kScore};
    static const char* const suffixes[] = {" Coins", " Stars", " Score"};
    const std::vector<int>* amounts[] = {&coins, &stars, &scors};
    static const char* const fields[] = {"coins", "stars", "scors"};
    int amount = entry(*amounts[kind], e.random().Range(0, 3), fields[kind]);
    if (rewardText)
        rewardText->text = "Congratulations!. You achieved a " + std::to_string(amount) + suffixes[kind];
    totals::add(e.prefs(), keys[kind], amount);
    setShown(rewardPanel, true);
    if (gift) e.Destroy(*gift);
}

void freeModeController_Zell::RewardOK() {
    Engine& e = engine();
    if (gift) e.Destroy(*gift);
    setShown(rewardPanel, false);
    timer = entry(giftApearTime, e.random().Range(0, 3), "giftApearTime");
    countTimer = true;
    e.time().timeScale = 1.f;
    if (adsOn()) ads::ShowSequence(4);
}

void freeModeController_Zell::ButtonClick(GameObject& btn) {
    Engine& e = engine();
    const std::string& name = btn.name();
    if (name == "Paus") {
        e.time().timeScale = 0.f;
        e.audio().paused = true;
        setShown(pausPanel, true);
        if (adsOn()) {
            ads::HideBanner02();
            ads::HideAdmobBannerRectangle();
            ads::ShowSequence(2);
            if (ads::ShowAdsForTimeCheck()) ads::ShowBanner();
        }
    } else if (name == "Resume" || name == "ResetCar") {
        if (adsOn() && ads::ShowAdsForTimeCheck()) ads::ShowBanner();
        e.time().timeScale = 1.f;
        e.audio().paused = false;
        setShown(pausPanel, false);
        if (name == "ResetCar") resetShownCar();
    } else if (name == "Restart") {
        e.scenes().LoadScene(scene_names::kFreeMode);
    } else if (name == "Home") {
        e.scenes().LoadScene(scene_names::kMain);
        if (adsOn()) ads::ShowSequence(3);
        e.audio().paused = false;
        destroyMenuMusic();
    } else if (name == "Tilday") {
        chooseTiltSteering(e, tildaybtn, steeringbtn, LRbtn);
    } else if (name == "LRbtn") {
        chooseButtonSteering(e, tildaybtn, LRbtn);
    }
}

}  // namespace sl
