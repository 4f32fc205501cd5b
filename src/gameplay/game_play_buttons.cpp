// The level screen's button router, its pause and game-over panels and the choice after "Next".
#include "core/across_scenes.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "gameplay/car_reset.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/own_track_run.h"
#include "gameplay/player_controller.h"
#include "gameplay/screen_fade.h"
#include "gameplay/steering_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/vehicle_controller.h"
#include "services/service_calls.h"

namespace sl {

namespace {

bool adsOn() {
    return engine().prefs().GetInt(pref_keys::kADD) == 1;
}

void setTimeScale(float scale) {
    engine().time().timeScale = scale;
}

void setRewardType(int type) {
    if (RewardManager* rewards = RewardManager::Instance()) rewards->RewardType = type;
}

void setSteering(bool accelerometer, bool wheel) {
    SteeringSettings::useAccelerometer = accelerometer;
    SteeringSettings::useSteeringWheel = wheel;
}

}  // namespace

void GamePlayController_Zell::PanelButtonClick(GameObject& btn) {
    Engine& e = engine();
    PrefsStore& prefs = e.prefs();
    const std::string& name = btn.name();
    if (name == "Paus") {
        AcrossScenes::Loading_Index = 2;
        setShown(loading, true);
        Invoke(&GamePlayController_Zell::PauseDelay, 3.f);
    } else if (name == "Resume") {
        resume();
    } else if (name == "ResetCar") {
        resume();
        if (car)
            if (auto* reset = car->get<CarReset>()) reset->PutRight();
    } else if (name == "Restart") {
        AcrossScenes::Loading_Index = 0;
        setTimeScale(1.f);
        setShown(upperBar, false);
        quickRestart = true;
        e.scenes().LoadScene(e.scenes().activeSceneIndex());
    } else if (name == "Home" && ownTrack && ownTrack->homeIsTheEditor()) {
        AcrossScenes::Loading_Index = 0;
        ownTrack->leave();
    } else if (name == "Home") {
        AcrossScenes::Loading_Index = 0;
        e.scenes().LoadScene(scene_names::kMain);
        if (adsOn()) ads::ShowSequence(3);
        btnClickSound();
        e.audio().paused = true;
        setShown(upperBar, false);
        setTimeScale(1.f);
        destroyMenuMusic();
    } else if (name == "Next") {
        nextDecision();
    } else if (name == "Claim") {
        scheduleCompletion();
        if (prefs.GetInt(pref_keys::kTutStates) == 8) {
            if (tutStates.size() > 2) setShown(tutStates[2], false);
            prefs.SetInt(pref_keys::kTutStates, 9);
            setTimeScale(1.f);
        }
    } else if (name == "Claim*2") {
        setShown(watchvideopanel, true);
    } else if (name == "Claimyes") {
        setTimeScale(1.f);
        setRewardType(5);
        ads::ShowSequence(4);
        setShown(watchvideopanel, false);
        scheduleCompletion();
    } else if (name == "Revive") {
        // Its own reward, not the doubled claim's: a watched video puts the car back on the track.
        setTimeScale(1.f);
        setRewardType(RewardManager::kReviveReward);
        ads::ShowSequence(4);
    } else if (name == "LikeYes") {
        setShown(likePanel, false);
        prefs.SetInt(pref_keys::kLikePanel, 0);
        setShown(rateusPanel, true);
    } else if (name == "LikeNo") {
        setShown(likePanel, false);
        prefs.SetInt(pref_keys::kLikePanel, 0);
        prefs.SetInt(pref_keys::kRateus, 1);
    } else if (name == "Yes") {
        setShown(rateusPanel, false);
        prefs.SetInt(pref_keys::kRateus, 0);
        e.device().openURL(storePage);
    } else if (name == "No") {
        setShown(rateusPanel, false);
        prefs.SetInt(pref_keys::kRateus, 1);
    } else if (name == "CivicYes") {
        AcrossScenes::Loading_Index = 0;
        advanceSelectedLevel();
        destroyMenuMusic();
        e.scenes().LoadScene(scene_names::kMain);
    } else if (name == "CivicNo") {
        setShown(CivicUnlockPanel, false);
    } else if (name == "Tilday") {
        chooseTiltSteering(e, tildaybtn, steeringbtn, LRbtn);
    } else if (name == "LRbtn") {
        chooseButtonSteering(e, tildaybtn, LRbtn);
    } else if (name == "Steering") {
        prefs.SetInt(pref_keys::kCarControl, 3);
        setShown(tildaybtn, true);
        e.audio().paused = false;
        setShown(steeringbtn, false);
        setShown(LRbtn, false);
        setSteering(false, true);
    }
}

void GamePlayController_Zell::resume() {
    Engine& e = engine();
    AcrossScenes::Loading_Index = 0;
    if (adsOn() && ads::ShowAdsForTimeCheck()) ads::ShowBanner();
    btnClickSound();
    e.audio().paused = false;
    setShown(upperBar, false);
    setTimeScale(1.f);
    setShown(pausPanel, false);
}

void GamePlayController_Zell::advanceSelectedLevel() {
    PrefsStore& prefs = engine().prefs();
    int next = levelIndex_ + 1;
    prefs.SetInt(pref_keys::selectedLevel(isStuntMode()), next);
    AcrossScenes::selectedLevel = next;
}

void GamePlayController_Zell::nextDecision() {
    Engine& e = engine();
    PrefsStore& prefs = e.prefs();
    AcrossScenes::Loading_Index = 0;
    if (ownTrack) {
        ownTrack->leave();
        return;
    }
    setTimeScale(1.f);
    if (prefs.GetInt(pref_keys::kTutStates) == 9) {
        if (tutStates.size() > 3) setShown(tutStates[3], true);
        prefs.SetInt(pref_keys::kTutStates, 10);
    }
    setShown(upperBar, false);
    advanceSelectedLevel();
    const char* key = pref_keys::selectedLevel(isStuntMode());
    int advanced = prefs.GetInt(key);
    if (advanced == 1 && prefs.GetInt(pref_keys::kEarn) >= 500 && prefs.GetInt(pref_keys::kNext) == 1) {
        destroyMenuMusic();
        prefs.SetInt(pref_keys::kNext, 0);
        e.scenes().LoadScene(scene_names::kMain);
    } else if (advanced > lastLevel()) {
        // The mode's last level: the list keeps showing it, and the menu opens.
        prefs.SetInt(key, lastLevel());
        AcrossScenes::selectedLevel = lastLevel();
        destroyMenuMusic();
        e.scenes().LoadScene(scene_names::kMain);
    } else {
        e.scenes().LoadScene(isStuntMode() ? scene_names::kLevelSelectionStunt
                                           : scene_names::kLevelSelection);
    }
}

void GamePlayController_Zell::Fail() {
    ++failsPending_;
    Invoke(&GamePlayController_Zell::FailDelay, 3.f);
}

void GamePlayController_Zell::PauseDelay() {
    Engine& e = engine();
    setShown(loading, false);
    btnClickSound();
    e.audio().paused = true;
    setShown(pausPanel, true);
    upperBarEnabler();
    setTimeScale(0.f);
    if (adsOn()) panelAds();
}

void GamePlayController_Zell::FailDelay() {
    Engine& e = engine();
    --failsPending_;
    if (failsCalledOff_ > 0) {
        --failsCalledOff_;
        return;
    }
    setShown(loading, false);
    if (isWin) return;
    e.audio().paused = true;
    setShown(failPanel, true);
    upperBarEnabler();
    setShown(RevivePanel, false);
    setTimeScale(0.f);
    if (adsOn()) panelAds();
}

void GamePlayController_Zell::ReviveReward() {
    Engine& e = engine();
    failsCalledOff_ = failsPending_;
    e.audio().paused = false;
    setShown(RevivePanel, false);
    setShown(failPanel, false);
    setShown(loading, false);
    setShown(upperBar, false);
    setTimeScale(1.f);
    if (car)
        if (auto* handler = car->get<playercontroller>()) handler->Revive();
    // The screen comes back from black onto the car at its checkpoint, the camera behind it.
    if (drivingCamera)
        if (auto* chase = drivingCamera->get<VehicleCamera>()) chase->snapBehind();
    if (auto* fade = e.FindObjectOfType<ScreenFade>()) fade->reveal();
}

void GamePlayController_Zell::btnClickSound() {
    if (engine().prefs().GetInt(pref_keys::kSound) != 1 || !soundPlay) return;
    if (auto* source = soundPlay->get<AudioSource>()) {
        source->mute = false;
        source->Play();
    }
}

}  // namespace sl
