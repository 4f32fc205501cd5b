#include "gameplay/nitro_booster.h"

#include <string>

#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/player_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/vehicle_controller.h"
#include "upgrades/upgrade_tables.h"

namespace sl {

Ref<Booster_Zell> Booster_Zell::instance;
RunValue<float> Booster_Zell::cameraPos1{0.f};

namespace {

constexpr float kNitroTorque = 25000.f;
// A full gauge lasts about 5.9 s of game time (1 / 0.17).
constexpr float kDrainPerSecond = 0.17f;
constexpr float kPullBackPerFrame = 0.11f;
constexpr float kComeBackPerFrame = 0.07f;

// The car whose upgrade keys the selected car drives with.
std::string upgradeCar() {
    return std::to_string(upgradeCarIndex(engine().prefs().GetInt(pref_keys::kVehical)));
}

}  // namespace

bool Booster_Zell::inFreeRoam() const {
    return playercontroller::activeScene.get() == scene_names::kFreeMode;
}

void Booster_Zell::Awake() {
    instance = Ref<Booster_Zell>(this);
}

void Booster_Zell::Start() {
    Engine& e = engine();
    playercontroller::activeScene = e.scenes().activeSceneName();
    isCameraMove_Zell = false;
    playerCar = Ref<GameObject>(e.FindWithTag("Player"));
    is_Accelarator = true;
    nosPartical = Ref<GameObject>(e.FindIncludingInactive("NosPartical"));
    setShown(nosPartical, false);
    if (!vehicleCamera) vehicleCamera = Ref<VehicleCamera>(e.FindObjectOfType<VehicleCamera>(true));
    float normal = 7.f;
    if (playerCar)
        if (auto* config = playerCar->getInChildren<VehicleCameraConfig>(true))
            normal = config->chaseDistance;
    cameraPos1 = normal;
    cameraPos2 = normal + 5.f;
    started_ = true;
}

void Booster_Zell::PointerDown() {
    Engine& e = engine();
    PrefsStore& prefs = e.prefs();
    if (racer)
        if (auto* controls = racer->getInChildren<DrivingControls>(true)) controls->pressBoost();
    if (auto* source = gameObject().get<AudioSource>()) source->Play();
    setShown(nosPartical, true);
    if (prefs.GetInt(pref_keys::kTutStates) == 7) {
        if (auto* c = GamePlayController_Zell::instance.get(); c && c->tutStates.size() > 1)
            setShown(c->tutStates[1], false);
        e.time().timeScale = 1.f;
        prefs.SetInt(pref_keys::kTutStates, 8);
    }
    VehicleController* vc = playerCar ? playerCar->getInChildren<VehicleController>(true) : nullptr;
    if (vc) {
        if (is_Accelarator) {
            vc->setEngineTorque(kNitroTorque);
            is_Accelarator = false;
            isCameraMove_Zell = true;
        }
        vc->setTopSpeed(static_cast<float>(prefs.GetInt(pref_keys::kNitro + upgradeCar())));
    }
    if (!inFreeRoam() && fillBg) setShown(Ref<GameObject>(fillBg->gameObject()), true);
    IsFillAmount = true;
}

void Booster_Zell::PointerUp() {
    if (auto* source = gameObject().get<AudioSource>()) source->Stop();
    if (racer)
        if (auto* controls = racer->getInChildren<DrivingControls>(true)) controls->releaseBoost();
    setShown(nosPartical, false);
    switchMethodeUp();
    IsFillAmount = false;
}

void Booster_Zell::switchMethodeUp() {
    VehicleController* vc = playerCar ? playerCar->getInChildren<VehicleController>(true) : nullptr;
    if (!vc) return;
    PrefsStore& prefs = engine().prefs();
    const std::string car = upgradeCar();
    vc->setTopSpeed(static_cast<float>(prefs.GetInt(pref_keys::kSpeed + car)));
    vc->setEngineTorque(static_cast<float>(prefs.GetInt(pref_keys::kAccel + car)));
    is_Accelarator = true;
    isCameraMove_Zell = false;
}

void Booster_Zell::Update() {
    // The nitro key or gamepad button works the on-screen button.
    bool held = engine().input().control(DrivingControl::Nitro);
    if (held && !nitroKeyHeld_) PointerDown();
    if (!held && nitroKeyHeld_) PointerUp();
    nitroKeyHeld_ = held;

    if (!inFreeRoam() && IsFillAmount && fillNos) {
        fillNos->setFillAmount(fillNos->fillAmount() - kDrainPerSecond * engine().time().deltaTime);
        if (fillNos->fillAmount() <= 0.f) {
            if (fillBg) setShown(Ref<GameObject>(fillBg->gameObject()), false);
            PointerUp();
            gameObject().SetActive(false);
            setShown(nosPartical, false);
            isCameraMove_Zell = false;
            IsFillAmount = false;
        }
    }
    easeChaseDistance();
}

void Booster_Zell::easeChaseDistance() {
    // Before Start() the two distances aren't set for this car, and easing towards them would
    // misplace the camera.
    if (!started_ || !vehicleCamera) return;
    float& d = vehicleCamera->chaseDistance;
    if (isCameraMove_Zell) {
        // The steps are per frame and the test comes first: going from 7 to 12 takes 46 frames and
        // ends at about 12.06.
        if (d <= cameraPos2) d += kPullBackPerFrame;
    } else if (d > cameraPos1.get()) {
        d -= kComeBackPerFrame;
    }
}

}  // namespace sl
