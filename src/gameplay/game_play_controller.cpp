#include "gameplay/game_play_controller.h"

#include <algorithm>

#include "core/across_scenes.h"
#include "core/first_run.h"
#include "core/level_records.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "core/totals.h"
#include "gameplay/game_time_text.h"
#include "gameplay/level_awards.h"
#include "gameplay/nitro_booster.h"
#include "gameplay/own_track_run.h"
#include "gameplay/panel_pop_in.h"
#include "gameplay/steering_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "services/service_calls.h"

namespace sl {

Ref<GamePlayController_Zell> GamePlayController_Zell::instance;
RunValue<bool> GamePlayController_Zell::quickRestart{false};

namespace {

void write(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

bool adsOn() {
    return engine().prefs().GetInt(pref_keys::kADD) == 1;
}

// The nearest valid entry for an index into a scene array, so a stale pref never reads past it.
int nearestIndex(int index, size_t count, const char* what) {
    // An empty array gives -1, which the caller must handle before indexing. Otherwise, with 10
    // entries, 12 becomes 9 and -3 becomes 0.
    if (count == 0) return -1;
    int nearest = std::clamp(index, 0, static_cast<int>(count) - 1);
    if (nearest != index) log::warn("level screen: no ", what, " ", index, "; using ", nearest);
    return nearest;
}

}  // namespace

bool GamePlayController_Zell::isStuntMode() const {
    // Any scene other than the levels scene counts as stunt mode, and this choice decides which
    // set of progress prefs is read and written.
    return engine().scenes().activeSceneName() != scene_names::kLevels;
}

int GamePlayController_Zell::selectedLevel() const {
    return levelIndex_;
}

void GamePlayController_Zell::listenToRewards() {
    rewards_ = Ref<RewardManager>(RewardManager::Instance());
    if (!rewards_) return;
    awardDoubledHandler_ = rewards_->awardDoubled.add([this] { Claim2(); });
    revivedHandler_ = rewards_->revived.add([this] { ReviveReward(); });
}

void GamePlayController_Zell::OnDestroy() {
    if (!rewards_) return;
    rewards_->awardDoubled.remove(awardDoubledHandler_);
    rewards_->revived.remove(revivedHandler_);
}

int GamePlayController_Zell::lastLevel() const {
    return levels.empty() ? 0 : static_cast<int>(levels.size()) - 1;
}

void GamePlayController_Zell::Awake() {
    Engine& e = engine();
    PrefsStore& prefs = e.prefs();
    e.audio().paused = false;
    instance = Ref<GamePlayController_Zell>(this);
    listenToRewards();
    if (adsOn()) ads::screenOpened();
    e.device().setScreenSleep(false);

    // An own track is the screen's one level.
    int stored = ownTrack ? 0 : prefs.GetInt(pref_keys::selectedLevel(isStuntMode()));
    levelIndex_ = std::max(0, nearestIndex(stored, levels.empty() ? 1 : levels.size(), "level"));
    if (!levels.empty()) setShown(levels[static_cast<size_t>(levelIndex_)], true);
    write(levelNumber, "Level : " + std::to_string(levelIndex_ + 1));

    spawnCar();
    first_run::levelScreen(prefs);
    carControl();
    pickSky();
    istimerRuning = true;
}

void GamePlayController_Zell::spawnCar() {
    Engine& e = engine();
    PrefsStore& prefs = e.prefs();
    int v = nearestIndex(prefs.GetInt(pref_keys::kVehical), vehicals.size(), "car template");
    if (v < 0) {
        log::error("level screen: the scene holds no car templates");
        return;
    }
    GameObject* spawn = e.Find("SpawnPoint");
    if (!spawn)
        log::error("level screen: level ", levelIndex_ + 1,
                   " has no SpawnPoint; the car starts at the origin");
    Vec3 position = spawn ? spawn->transform().position() : Vec3(0.f);
    Quat rotation = spawn ? spawn->transform().rotation() : Quat(1, 0, 0, 0);
    GameObject& spawned = e.Instantiate(vehicals[static_cast<size_t>(v)], position, rotation);
    car = Ref<GameObject>(spawned);

    // The upgrade values of the car that was spawned, as the garage wrote them.
    VehicleController* vc = spawned.getInChildren<VehicleController>(true);
    if (vc) applyUpgradeValues(*vc, prefs, v);
    if (auto* body = spawned.getInChildren<RigidBody>(true)) body->setKinematic(false);
    spawned.SetActive(true);
    setShown(drivingCamera, true);
    if (vc) vc->setEnabled(true);
}

void GamePlayController_Zell::carControl() {
    applyStoredSteeringMode(engine(), tildaybtn, LRbtn);
}

void GamePlayController_Zell::pickSky() {
    if (skyboxes.empty()) return;
    // The upper bound is left out of the draw: five skyboxes give an index from 0 to 3.
    int index = engine().random().Range(0, static_cast<int>(skyboxes.size()) - 1);
    engine().renderSettings().skybox = skyboxes[static_cast<size_t>(index)];
}

void GamePlayController_Zell::Update() {
    Engine& e = engine();
    if (istimerRuning) timer += e.time().deltaTime;
    if (!islevelComplete) brakeToHalt();
    if (isScoreRound) {
        scoreCounter += 10;
        if (scoreCounter > score)
            isScoreRound = false;
        else
            write(scoreText, std::to_string(scoreCounter));
    }
    if (isCoinsRound) {
        coinsCounter += addder;
        if (coinsCounter > AcrossScenes::coins.get()) {
            isCoinsRound = false;
            // The last step may overshoot the award; the labels end on the true values.
            write(coinsText, std::to_string(AcrossScenes::coins.get()));
            write(totalCoinsShow, std::to_string(e.prefs().GetInt(pref_keys::kEarn)));
        } else {
            playOnController(scoreCountSound);
            write(coinsText, std::to_string(coinsCounter));
            write(totalCoinsShow, std::to_string(totals::sum(coinsBase_, coinsCounter)));
        }
    }
    // An emptied nitro button is switched off, yet the chase camera must still come back in.
    if (Booster_Zell::instance && !Booster_Zell::instance->isActiveAndEnabled())
        Booster_Zell::instance->easeChaseDistance();
}

// Once the finish sequence runs the car no longer answers the controls; it is brought to a halt
// rather than left rolling off the end of the track.
void GamePlayController_Zell::brakeToHalt() {
    if (!car) return;
    RigidBody* body = car->getInChildren<RigidBody>(true);
    if (!body || body->isKinematic()) return;
    // The factor shrinks with frame time: 0.02 s keeps 95% of the speed, and from 0.4 s on it is
    // held at 0 so a long frame cannot push the car backwards. Vertical speed is left alone so
    // that a car in the air still falls.
    float keep = std::max(0.f, 1.f - 2.5f * engine().time().deltaTime);
    Vec3 v = body->velocity();
    body->setVelocity(Vec3(v.x * keep, v.y, v.z * keep));
}

void GamePlayController_Zell::playOnController(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* source = gameObject().get<AudioSource>()) source->PlayOneShot(clip);
}

// --- the finish ---

void GamePlayController_Zell::Complete() {
    // Clearing this flag is what makes a second finish trigger harmless, and it also starts the
    // braking in Update. The timer stops here, so the grade, stars and records all use the same
    // finish time.
    if (!islevelComplete) return;
    islevelComplete = false;
    if (bg)
        if (auto* music = bg->get<AudioSource>()) music->Stop();
    playOnController(completesound);
    istimerRuning = false;
    Invoke(&GamePlayController_Zell::ShowClaimPanel, 2.f);
}

void GamePlayController_Zell::ShowClaimPanel() {
    if (ownTrack) {
        claimPanelShown_ = true;
        ownTrack->finish(*this);
        return;
    }
    Engine& e = engine();
    PrefsStore& prefs = e.prefs();
    claimPanelShown_ = true;
    write(timetext, minutesSecondsText(timer));
    setShown(completePanel, true);
    if (int g = level_awards::grade(timer); g > 0) CoinsStar = g;
    if (prefs.GetInt(pref_keys::kTutStates) == 8 && tutStates.size() > 2) {
        setShown(tutStates[2], true);
        e.time().timeScale = 0.3f;
    }
    setShown(loading, false);
    TotalCoinsAssign(levelIndex_);
    if (cliamText.size() > 0) write(cliamText[0], std::to_string(AcrossScenes::coins.get()));
    if (cliamText.size() > 1) write(cliamText[1], std::to_string(2 * AcrossScenes::coins.get()));
    if (adsOn()) panelAds();
}

void GamePlayController_Zell::panelAds() {
    ads::HideBanner02();
    ads::HideAdmobBannerRectangle();
    if (engine().prefs().GetInt(pref_keys::kTutStates) >= 16) {
        ads::ShowSequence(2);
        if (ads::ShowAdsForTimeCheck()) ads::ShowBanner();
    }
}

void GamePlayController_Zell::TotalCoinsAssign(int number) {
    AcrossScenes::coins = level_awards::award(number, CoinsStar);
    addder = level_awards::countStep(number);
}

void GamePlayController_Zell::TotalScoreAssign(int number) {
    PrefsStore& prefs = engine().prefs();
    score = level_awards::score(number, star);
    totals::add(prefs, pref_keys::kScore, score);
    prefs.SetFloat(pref_keys::containerPos(isStuntMode()), level_awards::listPosition(number));
}

// --- claiming ---

void GamePlayController_Zell::scheduleCompletion() {
    // Claim, the video claim and Claim2 can all arrive here; the flag keeps it to one delayed
    // payment.
    if (completionScheduled_) return;
    completionScheduled_ = true;
    Invoke(&GamePlayController_Zell::HideCliamPanel, 1.f);
}

void GamePlayController_Zell::HideCliamPanel() {
    CompletePanelDelay();
}

void GamePlayController_Zell::Claim2() {
    // A video that completes before there is an award to double (a reward left pending from an
    // earlier screen) changes nothing.
    if (doubled_ || !claimPanelShown_) return;
    doubled_ = true;
    int single = AcrossScenes::coins.get();
    AcrossScenes::coins = single * 2;
    if (!completionDone_) {
        scheduleCompletion();
        return;
    }
    // The completion step has paid the single award already: pay it once more and let the labels
    // run on to the doubled total.
    PrefsStore& prefs = engine().prefs();
    totals::add(prefs, pref_keys::kEarn, single);
    isCoinsRound = true;
}

void GamePlayController_Zell::CompletePanelDelay() {
    if (completionDone_) return;
    completionDone_ = true;
    Engine& e = engine();
    PrefsStore& prefs = e.prefs();
    const char* unlockKey = pref_keys::unlock(isStuntMode());
    int unlocked = prefs.GetInt(unlockKey);
    if (levelIndex_ == unlocked && unlocked < lastLevel()) prefs.SetInt(unlockKey, unlocked + 1);

    setShown(car, false);
    isScoreRound = true;
    isCoinsRound = true;
    coinsBase_ = prefs.GetInt(pref_keys::kEarn);
    totals::add(prefs, pref_keys::kEarn, AcrossScenes::coins.get());

    // Tested before this level's score is added, so a total crossing 100 counts from the next finish.
    if (prefs.GetInt(pref_keys::kScore) >= 100) games::UnlockAchievment(1);
    if (levelIndex_ == 5) games::UnlockAchievment(4);
    if (levelIndex_ == 15) games::UnlockAchievment(9);

    setShown(hideClaimButton, false);
    setShown(onClaimActiveButtons, true);
    if (prefs.GetInt(pref_keys::kLikePanel) == 1 && (levelIndex_ == 1 || levelIndex_ == 7))
        setShown(likePanel, true);
    if (prefs.GetInt(pref_keys::kRateus) == 1 && levelIndex_ == 7) setShown(rateusPanel, true);
    if (levelIndex_ > 1 && prefs.GetInt(pref_keys::kEarn) >= 3500 &&
        prefs.GetInt(pref_keys::kCivicUnlock) == 0)
        setShown(CivicUnlockPanel, true);
    if (completePanel)
        if (auto* pop = completePanel->get<PanelPopIn>()) pop->setEnabled(false);

    if (timer >= 10.f) {
        if (timer < 50.f) {
            Invoke(&GamePlayController_Zell::showStarSprite_1, 0.3f);
            Invoke(&GamePlayController_Zell::showStarSprite_2, 1.5f);
            Invoke(&GamePlayController_Zell::showStarSprite_3, 2.3f);
            star = 3;
        } else if (timer < 90.f) {
            Invoke(&GamePlayController_Zell::showStarSprite_1, 0.2f);
            Invoke(&GamePlayController_Zell::showStarSprite_2, 1.5f);
            star = 2;
        } else {
            Invoke(&GamePlayController_Zell::showStarSprite_1, 0.3f);
            star = 1;
        }
        totals::add(prefs, pref_keys::kTotalStars, star);
    }
    recordLevelFinish(prefs, isStuntMode(), levelIndex_, timer, timer >= 10.f ? star : 0);
    TotalScoreAssign(levelIndex_);
    upperBarEnabler();
    if (prefs.GetInt(pref_keys::kTutStates) == 9 && tutStates.size() > 3) setShown(tutStates[3], true);
}

void GamePlayController_Zell::showStar(size_t index) {
    playOnController(onClaimSound);
    if (index < starsprite.size()) setShown(starsprite[index], true);
}

void GamePlayController_Zell::showStarSprite_1() {
    showStar(0);
}
void GamePlayController_Zell::showStarSprite_2() {
    showStar(1);
}
void GamePlayController_Zell::showStarSprite_3() {
    showStar(2);
}

void GamePlayController_Zell::upperBarEnabler() {
    PrefsStore& prefs = engine().prefs();
    setShown(upperBar, true);
    write(totalScorShow, std::to_string(prefs.GetInt(pref_keys::kScore)));
    write(totalCoinsShow, std::to_string(isCoinsRound ? totals::sum(coinsBase_, coinsCounter)
                                                      : prefs.GetInt(pref_keys::kEarn)));
    write(StarText, std::to_string(prefs.GetInt(pref_keys::kTotalStars)));
}

}  // namespace sl
