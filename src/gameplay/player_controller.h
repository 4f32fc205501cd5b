#pragma once
// The player car's trigger handler: turns the car's contacts with the track's tagged zones (nitro
// pickups, gifts, checkpoints, the finish, speed zones, game-over zones, stunt enablers) into calls
// on the level, free-roam and nitro code, and puts the car back at its last checkpoint. A car that
// leaves the world (far below its lowest surface or outside its ground) ends the run as a game-over
// zone does; in free roam it is put back on the road.
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/run_value.h"

namespace sl {

class VehicleController;

class playercontroller : public Component {
public:
    // The handler of the current scene's car; empty once the car is gone.
    static Ref<playercontroller> instance;
    // The scene that was open when the car was created ("FreeMode" tells free roam apart).
    static RunValue<std::string> activeScene;

    Ref<GameObject> Boost;          // the nitro button "NOS"
    Ref<GameObject> checkPosition;  // "SpawnPoint", then the last checkpoint passed
    bool isgameover = true;         // a game-over zone is armed

    // How far below the world's lowest surface, and outside its ground, the car has left it.
    static constexpr float kFallDrop = 20.f, kFallReach = 60.f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

    // Puts the car at `checkPosition`'s pose.
    void Revive();

    // Delayed steps.
    void FinishpanelShow();
    void Gameoverenabler();
    void FreeModeReward();

    // The tutorial's throttle test, run in every driving step of the car.
    static void throttleStep(float throttle);

private:
    void gameOverStep();
    void leftTheWorld();
    bool outOfTheWorld_ = false;  // counted once per fall, as entering a zone is
    Ref<GameObject> lastGift_;    // the gift box whose reward is already on its way
    VehicleController* vehicle() const;
};

}  // namespace sl
