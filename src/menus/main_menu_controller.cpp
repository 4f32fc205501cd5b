#include "menus/main_menu_controller.h"

#include <string>

#include "core/across_scenes.h"
#include "core/first_run.h"
#include "core/prefs_keys.h"
#include "platform/audio/audio_source.h"
#include "services/service_calls.h"
#include "upgrades/upgrade_tables.h"
#include "upgrades/upgrader.h"

namespace sl {

Ref<MainMenuController_Zell> MainMenuController_Zell::instance;

namespace {
void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
// Null both for an empty field and for an object without an audio source, so one test at the
// caller covers both cases.
AudioSource* audioOf(const Ref<GameObject>& o) {
    return o ? o->get<AudioSource>() : nullptr;
}
}  // namespace

void MainMenuController_Zell::Start() {
    openMainMenu();
}

void MainMenuController_Zell::openMainMenu() {
    PrefsStore& prefs = engine().prefs();
    setShown(MainBg, true);
    instance = Ref<MainMenuController_Zell>(this);
    UpgradeViewHost::current = Ref<UpgradeViewHost>(this);
    engine().audio().paused = false;
    if (prefs.GetInt(pref_keys::kADD) == 1) ads::screenOpened();
    engine().time().timeScale = 1.f;
    first_run::mainMenuBasics(prefs);
    TotalCoinsTextUpdate();

    int v = prefs.GetInt(pref_keys::kVehical);
    count = v;
    showCarModel(v);
    showCarDecor(v);

    Invoke(&MainMenuController_Zell::TutState, 0.5f);
    first_run::mainMenuQualityAndAds(prefs);
    Invoke(&MainMenuController_Zell::UpgradeState, 1.f);
    QualitySetting();
    Sounds();

    // One menu music object for the whole run: a copy that outlived its menu without being
    // destroyed by the screen that returned here gives way to this menu's own.
    if (AcrossScenes::menuMusic && !(AcrossScenes::menuMusic == music))
        engine().Destroy(*AcrossScenes::menuMusic);
    if (music) {
        music->DontDestroyOnLoad();
        AcrossScenes::menuMusic = music;
        if (AudioSource* a = audioOf(music); a && !a->isPlaying()) a->Play();
    }

    UpgradCarPrefrenceSetting();
    first_run::mainMenuCarStand(prefs);
    _carParentPosChanger = prefs.GetFloat(pref_keys::kCarParentPosChanger);
}

void MainMenuController_Zell::Update() {
    if (!instantiatedCar || !CarParent) return;
    Transform& car = instantiatedCar->transform();
    // The step is capped at `speed` times the frame time: with speed 6 and a 0.02 s frame the car
    // moves at most 0.12 units towards its parent, and it stops there without overshooting.
    car.setPosition(
        moveTowards(car.position(), CarParent->transform().position(), speed * engine().time().deltaTime));
}

// Compares object names exactly, so renaming a button in the scene disconnects it. The two upgrade
// exits differ: "UpgradeExit" also hides the property panel and may finish the tutorial, while
// "ExitUpgradePanel" leaves both as they are. The promo names match only while `promoLinks` is
// set.
void MainMenuController_Zell::ButtonClick(Button& button) {
    const std::string& name = button.gameObject().name();
    if (name == "Play") {
        playPressed();
    } else if (name == "Setting") {
        btnClickSound();
        setShown(_settingPanel, true);
    } else if (name == "SettingExit") {
        setShown(_settingPanel, false);
        btnClickSound();
    } else if (name == "Exit") {
        btnClickSound();
        setShown(_exitPanel, true);
    } else if (name == "Yes") {
        engine().device().quit();
    } else if (name == "No") {
        btnClickSound();
        setShown(_exitPanel, false);
    } else if (name == "FreeCoins") {
        setShown(freeCoinsPanel, true);
    } else if (name == "BuyCoins") {
        setShown(buyCoinsPanel, true);
    } else if (name == "Back") {
        setShown(buyCoinsPanel, false);
        setShown(freeCoinsPanel, false);
    } else if (name == "Upgrade") {
        openUpgradeView();
    } else if (name == "UpgradeExit") {
        closeUpgradeView();
        setShown(upgradeHide, true);
        setShown(property, false);
        tutorialOnUpgradeExit();
    } else if (name == "ExitUpgradePanel") {
        closeUpgradeView();
        setShown(upgradeHide, true);
    } else if (promoLinks && name == "PromoGame1") {
        promoLinks->OpenPromo1();
    } else if (promoLinks && name == "PromoGame2") {
        promoLinks->OpenPromo2();
    } else if (promoLinks && name == "PromoGame3") {
        promoLinks->OpenPromo3();
    } else if (promoLinks && name == "PromoGame4") {
        promoLinks->OpenPromo4();
    }
}

void MainMenuController_Zell::playPressed() {
    PrefsStore& prefs = engine().prefs();
    playTutorialOnPlay();
    setShown(property, true);
    prefs.SetFloat(pref_keys::kCarParentPosChanger, _carParentPosChanger);
    count = prefs.GetInt(pref_keys::kVehical);
    setShown(disableonUpgrade, true);
    btnClickSound();
    setShown(CarBg, true);
    setShown(MainBg, false);
    setShown(_lock, false);
    if (count >= 0 && count < static_cast<int>(price.size()))
        setText(priceText, price[static_cast<size_t>(count)]);
    if (priceText) priceText->gameObject().SetActive(false);
    setShown(priceLabel, false);
    setShown(nextbtn, false);
    setShown(racebtn, true);
    if (prefs.GetInt(pref_keys::kADD) == 1) {
        if (ads::ShowAdsForTimeCheck()) ads::HideBanner();
        if (prefs.GetInt(pref_keys::kTutStates) > 15) ads::ShowSequence(0);
    }
}

void MainMenuController_Zell::MusicSlider() {
    if (!_musicSlider) return;
    engine().prefs().SetFloat(pref_keys::kMusic, _musicSlider->value());
    if (AudioSource* a = audioOf(music)) a->volume = _musicSlider->value();
}

void MainMenuController_Zell::SoundSlider() {
    if (!_SoundSlider) return;
    engine().prefs().SetFloat(pref_keys::kSound, _SoundSlider->value());
    if (AudioSource* a = audioOf(sound)) a->volume = _SoundSlider->value();
}

void MainMenuController_Zell::Sounds() {
    PrefsStore& prefs = engine().prefs();
    if (_musicSlider) {
        _musicSlider->setValueWithoutNotify(prefs.GetFloat(pref_keys::kMusic));
        if (AudioSource* a = audioOf(music)) a->volume = _musicSlider->value();
    }
    if (_SoundSlider) {
        _SoundSlider->setValueWithoutNotify(prefs.GetFloat(pref_keys::kSound));
        if (AudioSource* a = audioOf(sound)) a->volume = _SoundSlider->value();
    }
}

// Maps the stored choice 0, 1 or 2 to engine level 1, 3 or 5 and lights the matching indicator.
// Stored 1, for example, selects engine level 3 and shows `lowHigh[1]`. Other values change
// nothing.
void MainMenuController_Zell::applyQualityLevel(int stored) {
    static constexpr int kEngineLevels[3] = {1, 3, 5};
    if (stored < 0 || stored > 2) return;
    engine().renderSettings().qualityLevel = kEngineLevels[stored];
    for (auto& o : lowHigh) setShown(o, false);
    if (static_cast<size_t>(stored) < lowHigh.size()) setShown(lowHigh[static_cast<size_t>(stored)], true);
}

void MainMenuController_Zell::QualitySetting() {
    for (auto& o : lowHigh) setShown(o, false);
    applyQualityLevel(engine().prefs().GetInt(pref_keys::kQuality));
}

void MainMenuController_Zell::quality() {
    PrefsStore& prefs = engine().prefs();
    int q = prefs.GetInt(pref_keys::kQuality);
    if (q == 0 || q == 1) applyQualityLevel(q + 1);
    prefs.SetInt(pref_keys::kQuality, q >= 2 ? 2 : q + 1);
}

void MainMenuController_Zell::quality1() {
    PrefsStore& prefs = engine().prefs();
    int q = prefs.GetInt(pref_keys::kQuality);
    if (q == 1 || q == 2) applyQualityLevel(q - 1);
    prefs.SetInt(pref_keys::kQuality, q <= 0 ? 0 : q - 1);
}

void MainMenuController_Zell::btnClickSound() {
    if (AudioSource* a = audioOf(sound)) {
        // Lifts a mute left on the source; the volume set by the sound slider still applies.
        a->mute = false;
        a->Play();
    }
}

void MainMenuController_Zell::showTutorialHint(size_t index, bool shown) {
    if (index < TutStates.size()) setShown(TutStates[index], shown);
}

void MainMenuController_Zell::TotalCoinsTextUpdate() {
    PrefsStore& prefs = engine().prefs();
    std::string coins = std::to_string(prefs.GetInt(pref_keys::kEarn));
    std::string score = std::to_string(prefs.GetInt(pref_keys::kScore));
    std::string stars = std::to_string(prefs.GetInt(pref_keys::kTotalStars));
    setText(totalCoins, coins);
    setText(coinsText, coins);
    setText(scoreText, score);
    setText(StarText, stars);
    setText(totalCarSoretext, score);
    setText(totalStarText, stars);
    if (count < 0) return;
    // The bars show the values the car drives with (a car without upgrade keys shows the last
    // upgrade car's).
    const std::string car = std::to_string(upgradeCarIndex(count));
    auto fill = [&](std::vector<Ref<Image>>& bars, const char* key) {
        if (static_cast<size_t>(count) < bars.size() && bars[static_cast<size_t>(count)])
            bars[static_cast<size_t>(count)]->setFillAmount(prefs.GetFloat(key + car));
    };
    fill(speedProperty, pref_keys::kSpeedFillBar);
    fill(nitroProperty, pref_keys::kNitroFillBar);
    fill(accelProperty, pref_keys::kAccelFillBar);
    fill(strProperty, pref_keys::kStrFillBar);
}

void MainMenuController_Zell::Achievement() {
    if (GPGManager* g = GPGManager::Instance()) g->ShowAchievement();
}

void MainMenuController_Zell::LeaderBoard() {
    if (GPGManager* g = GPGManager::Instance()) g->ShowLeaderboard();
}

}  // namespace sl
