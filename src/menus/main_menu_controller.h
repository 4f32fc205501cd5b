#pragma once
// The main menu hub with its garage and upgrade view: one controller for the whole "Main" scene.
// Its operations are spread over main_menu_controller.cpp (shell, settings), garage.cpp (car
// browser and purchase), upgrade_view.cpp (upgrade displays) and main_menu_tutorial.cpp.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/ui/button.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/openlink.h"
#include "upgrades/upgrade_view_host.h"

namespace sl {

class AudioSource;

class MainMenuController_Zell : public UpgradeViewHost {
public:
    // The main menu controller opened last; other screens reach its music object through it.
    static Ref<MainMenuController_Zell> instance;

    // --- set by the scene set-up ---
    Ref<GameObject> MainBg, CarBg;
    Ref<GameObject> _settingPanel, _exitPanel;
    Ref<Slider> _musicSlider, _SoundSlider;
    std::vector<Ref<GameObject>> TutStates;  // hints 0..8
    Ref<Text> coinsText, scoreText, StarText;
    Ref<GameObject> music;  // survives scene changes
    Ref<GameObject> sound;
    Ref<GameObject> freeCoinsPanel, buyCoinsPanel;
    std::vector<Prefab> vehicalList;
    Ref<GameObject> instantiatedCar;
    std::vector<Ref<GameObject>> properties;
    std::vector<Ref<GameObject>> CarsNames;
    std::vector<std::string> price;
    std::vector<Ref<ColorPicker>> colorPickerList;
    std::vector<Ref<GameObject>> highlighter;
    Ref<Text> priceText;
    std::vector<std::string> CarStars;
    Ref<Text> CarStarText;
    Ref<GameObject> CarStar;
    Ref<Text> totalCarSoretext, totalCoins, totalStarText;
    Ref<GameObject> _lock;
    Ref<GameObject> UnlockPanel, lockPanel;
    Ref<GameObject> priceLabel, nextbtn, racebtn;
    std::string nextSprite;
    // The buy button's look before a purchase, and the caption that goes with `nextSprite`.
    std::string buySprite, buyCaption = "BUY", nextCaption = "GO";
    Ref<GameObject> CarPoint, CarParent, CarParentMover;
    float speed = 6.f;
    float _carParentPosChanger = 0.f;
    Ref<GameObject> upgradeParent, upgradeParentPanel, upgradeBtn;
    std::vector<Ref<GameObject>> upgradePanel;
    std::vector<Ref<Image>> speedProperty, nitroProperty, accelProperty, strProperty;
    Ref<GameObject> upgradeHide, property;
    std::vector<Ref<GameObject>> lowHigh;  // quality indicator: low, medium, high
    Ref<GameObject> disableonUpgrade;
    Ref<Button> simpleExit, ExitUpgradePanel, ExitUpgradeMain;
    Vec3 carScale{1.f};
    std::vector<Ref<GameObject>> InAppBuyButtons;
    Ref<GameObject> loading;
    bool isbool = false;
    int earn = 0;
    // The links of the four cross-promotion buttons "PromoGame1".."PromoGame4".
    Ref<openlink> promoLinks;
    // Raised with the car the garage puts on show as the player browses (the drag camera turns it).
    Event<GameObject&> carShown;

    void Start() override;
    void Update() override;

    // --- shell and settings ---
    // Acts on the pressed button's name; any name it does not know does nothing.
    void ButtonClick(Button& button);
    void MusicSlider();
    void SoundSlider();
    void quality();   // up arrow
    void quality1();  // down arrow
    void QualitySetting();
    void Sounds();
    void btnClickSound();
    // Refreshes the six total labels and the shown car's four stat bars.
    void TotalCoinsTextUpdate() override;
    void showTutorialHint(size_t index, bool shown) override;
    void Achievement();
    void LeaderBoard();

    // --- garage ---
    void right(int Counter);  // show car `Counter`
    // Shows the garage's car on show as it stands now (owned or still for sale), as after a
    // purchase that completed while it was on show; outside the garage it does nothing.
    void refreshShownCar();
    void BuyVehical();  // confirm the shown car, or offer to buy it
    void UnlockYes();
    void UnlockNo();
    void LockOk();
    void SceneDelay();
    void MainMenuCar_Setting();
    void Back();
    void ManageInAppButtons();
    void CarContainer_Mover(float mover);
    void CointainerPos(float pos);

    // --- upgrade view ---
    void UpgradCarPrefrenceSetting();  // start-up refresh of every upgrade label and bar
    void UpgradePanel_Text();

    // --- tutorial ---
    void TutState();
    void UpgradeState();
    void StateOK();
    void upgradeTutorial();

private:
    void openMainMenu();
    void playPressed();
    void openUpgradeView();
    void closeUpgradeView();
    // The lock, price, star gate and purchase buttons of car `n`.
    void showCarOffer(int n);
    void showCarModel(int index);
    void showCarDecor(int index);
    void hideAllCarDecor();
    void applyQualityLevel(int stored);
    // The buy button's image and the caption of its label ("<name>Text") together.
    void setBuyButtonLook(const std::string& sprite, const std::string& caption);
    void playTutorialOnPlay();
    void tutorialOnUpgrade();
    void tutorialOnUpgradeExit();
    bool carOwned(int index) const;
};

}  // namespace sl
