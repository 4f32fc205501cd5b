#pragma once
// The level play controller of the two racing modes' level scenes ("LevelsScene" and
// "ImpossibleStunts"): spawns the selected car on the chosen level, runs the timer, grades the
// finish, pays the award once (or doubled through a rewarded video), unlocks the next level, counts
// the totals up, and routes every button of the level screen's panels.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/run_value.h"
#include "platform/ui/text.h"
#include "services/reward_manager.h"

namespace sl {

class OwnTrackRun;

class GamePlayController_Zell : public Component {
public:
    // The controller of the current level scene; empty once its scene is gone.
    static Ref<GamePlayController_Zell> instance;
    // Set by "Restart": the level scene it reloads runs a short intro.
    static RunValue<bool> quickRestart;

    // --- set up by the scene ---
    std::vector<Prefab> vehicals;         // car templates by car index
    std::vector<Ref<GameObject>> levels;  // level objects by level index, all off
    std::vector<std::string> skyboxes;    // the last one is never drawn
    Ref<GameObject> completePanel;        // claim panel; carries a PanelPopIn
    Ref<GameObject> onClaimActiveButtons, hideClaimButton;
    Ref<GameObject> watchvideopanel;
    Ref<GameObject> failPanel, pausPanel, RevivePanel;
    Ref<GameObject> likePanel, rateusPanel, CivicUnlockPanel;
    Ref<Text> coinsText, scoreText;
    Ref<Text> StarText, totalScorShow, totalCoinsShow;
    Ref<Text> levelNumber;
    Ref<Text> timetext;
    std::vector<Ref<Text>> cliamText;         // [0] the award, [1] twice the award
    std::vector<Ref<GameObject>> starsprite;  // the claim panel's three stars
    std::vector<Ref<GameObject>> tutStates;   // tutorial hints 0..3
    Ref<GameObject> tildaybtn, steeringbtn, LRbtn;
    std::string completesound, onClaimSound, scoreCountSound;  // clip names
    Ref<GameObject> drivingCamera;
    Ref<GameObject> FinishCamera;
    Ref<GameObject> soundPlay;  // button click
    Ref<GameObject> bg;         // background music
    Ref<GameObject> upperBar;
    Ref<GameObject> loading;    // the loading overlay
    std::string storePage;      // the game's own store page, opened by the rate prompt's "Yes"
    Ref<OwnTrackRun> ownTrack;  // set when the screen plays a player's own track

    // --- the running level ---
    Ref<GameObject> car;
    float timer = 0.f;
    bool istimerRuning = false;
    bool isWin = false;
    bool islevelComplete = true;
    int CoinsStar = 0;
    int star = 0;
    int score = 0;
    int addder = 0;
    int scoreCounter = 0, coinsCounter = 0;
    bool isScoreRound = false, isCoinsRound = false;

    void Awake() override;  // the level start
    void Update() override;
    void OnDestroy() override;

    // The car crossed the finish: starts the finish sequence once per level screen.
    void Complete();
    // The car entered a game-over zone: the game-over panel follows in 3 s unless the car wins.
    void Fail();
    // A rewarded video of reward type 5 was watched to the end: the award is doubled once. Before
    // the completion step it doubles what that step pays; after it, the single award is paid again
    // and the counters run on to the doubled total.
    void Claim2();
    // Every button of the level screen passes itself; the object name selects the action. Besides
    // the panels' own names, "ResetCar" on the pause panel resumes and puts the car back on the road.
    void PanelButtonClick(GameObject& btn);
    // A revive video was watched: un-pauses audio, hides the revive and game-over panels (and the
    // overlay and totals bar), runs the game at full speed again and puts the car at its last
    // checkpoint, the screen fading in onto it. Game-over panels of the crash still on their way
    // (a second zone or a fall touched meanwhile) no longer open.
    void ReviveReward();
    void btnClickSound();

    // The award for `number` (a level index) at the current grade; sets `addder`.
    void TotalCoinsAssign(int number);
    // The score for `number` at the current stars, added to "Score"; stores the list position.
    void TotalScoreAssign(int number);

    // Delayed steps.
    void ShowClaimPanel();
    void HideCliamPanel();  // the claim buttons' path into the completion step
    void CompletePanelDelay();
    void showStarSprite_1();
    void showStarSprite_2();
    void showStarSprite_3();
    void FailDelay();
    void PauseDelay();

    void carControl();
    void upperBarEnabler();
    // The selected level index of this scene's mode, clamped to the level slots.
    int selectedLevel() const;
    // The index of this mode's last level (the scene holds one slot per level file).
    int lastLevel() const;
    bool isStuntMode() const;

private:
    void spawnCar();
    void brakeToHalt();
    void pickSky();
    void scheduleCompletion();
    void showStar(size_t index);
    void resume();  // "Resume": the pause panel goes and the game runs on
    void advanceSelectedLevel();
    void nextDecision();
    void playOnController(const std::string& clip);
    void panelAds();

    int levelIndex_ = 0;
    bool claimPanelShown_ = false;
    bool completionScheduled_ = false;
    bool completionDone_ = false;
    bool doubled_ = false;
    int coinsBase_ = 0;  // "earn" before this level's award, for the ticking coin total
    // Game-over panel steps on their way, and how many of them a revive has called off.
    int failsPending_ = 0, failsCalledOff_ = 0;
    // The reward dispatcher's grants this level takes: the doubled award and the revive.
    void listenToRewards();
    Ref<RewardManager> rewards_;
    size_t awardDoubledHandler_ = 0, revivedHandler_ = 0;
};

}  // namespace sl
