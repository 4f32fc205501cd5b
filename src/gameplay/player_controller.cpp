#include "gameplay/player_controller.h"

#include "core/across_scenes.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "gameplay/free_mode_controller.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/nitro_booster.h"
#include "gameplay/road_rescue.h"
#include "gameplay/stunt_enabler.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/image.h"
#include "world/car_sound.h"
#include "world/world_extent.h"

namespace sl {

Ref<playercontroller> playercontroller::instance;
RunValue<std::string> playercontroller::activeScene{std::string()};

namespace {

GamePlayController_Zell* level() {
    return GamePlayController_Zell::instance.get();
}

void showHint(size_t index, bool on) {
    if (GamePlayController_Zell* c = level(); c && index < c->tutStates.size() && c->tutStates[index])
        c->tutStates[index]->SetActive(on);
}

}  // namespace

VehicleController* playercontroller::vehicle() const {
    return gameObject().getInChildren<VehicleController>(true);
}

void playercontroller::Awake() {
    Engine& e = engine();
    instance = Ref<playercontroller>(this);
    activeScene = e.scenes().activeSceneName();
    Boost = Ref<GameObject>(e.Find("NOS"));
    VehicleController* vc = vehicle();
    if (vc) {
        vc->setEnabled(true);
        vc->onDrivingStep.add(&playercontroller::throttleStep);
    }
    checkPosition = Ref<GameObject>(e.Find("SpawnPoint"));
    if (e.prefs().GetInt(pref_keys::kSound) == 0 && vc) vc->setEngineOn(false);
    // The car's own sounds follow the menu's sound slider.
    if (auto* sound = gameObject().getInChildren<CarSound>(true);
        sound && e.prefs().HasKey(pref_keys::kSound))
        sound->volume = e.prefs().GetFloat(pref_keys::kSound);
    if (activeScene.get() != scene_names::kFreeMode && Boost) Boost->SetActive(false);
}

void playercontroller::throttleStep(float throttle) {
    if (throttle < 0.1f) return;
    Engine& e = *Engine::current();
    if (e.prefs().GetInt(pref_keys::kTutStates) != 6) return;
    showHint(0, false);
    e.prefs().SetInt(pref_keys::kTutStates, 7);
    e.time().timeScale = 1.f;
}

void playercontroller::Update() {
    const std::vector<WorldExtent*>& worlds = engine().CachedObjectsOfType<WorldExtent>();
    if (worlds.empty()) return;
    bool out = worlds.front()->hasLeft(transform().position(), kFallDrop, kFallReach);
    if (out && !outOfTheWorld_) leftTheWorld();
    outOfTheWorld_ = out;
}

void playercontroller::leftTheWorld() {
    if (activeScene.get() == scene_names::kFreeMode) {
        if (auto pose = roadPoseNear(engine(), transform().position()))
            rescueCar(engine(), Ref<GameObject>(gameObject()), *pose);
        return;
    }
    GamePlayController_Zell* c = level();
    if (c && c->isWin) return;
    AcrossScenes::Loading_Index = 3;
    gameOverStep();
}

void playercontroller::OnTriggerEnter(GameObject& other) {
    Engine& e = engine();
    if (other.compareTag("NOS")) {
        other.SetActive(false);
        if (Boost) {
            Boost->SetActive(true);
            if (auto* booster = Boost->get<Booster_Zell>(); booster && booster->fillNos)
                booster->fillNos->setFillAmount(1.f);
        }
        if (e.prefs().GetInt(pref_keys::kTutStates) == 7) {
            showHint(1, true);
            e.time().timeScale = 0.3f;
        }
    }
    // Each gift box pays once: touching it again before it is gone (leaving and re-entering its
    // zone within the 0.2 s) must not grant a second reward.
    if (other.compareTag("Gift") && lastGift_.get() != &other) {
        lastGift_ = Ref<GameObject>(other);
        e.time().timeScale = 0.3f;
        Invoke(&playercontroller::FreeModeReward, 0.2f);
    }
    if (other.compareTag("checkpoint")) {
        checkPosition = Ref<GameObject>(other);
        other.SetActive(false);
    }
    if (other.compareTag("Finish")) {
        if (GamePlayController_Zell* c = level()) {
            if (c->FinishCamera) c->FinishCamera->SetActive(true);
            if (VehicleController* vc = vehicle()) vc->setEngineOn(false);
            if (GameObject* pose = e.FindWithTag("FinishCameraPos"); pose && c->FinishCamera)
                c->FinishCamera->transform().setPositionAndRotation(pose->transform().position(),
                                                                    pose->transform().rotation());
            c->isWin = true;
        }
        AcrossScenes::Loading_Index = 1;
        Invoke(&playercontroller::FinishpanelShow, 0.5f);
    }
    if (other.name() == "TriggerEnter")
        if (VehicleController* vc = vehicle()) {
            vc->setTopSpeed(600.f);
            vc->setEngineTorque(2500.f);
        }
    if (other.name() == "TriggerExit") {
        if (VehicleController* vc = vehicle()) {
            vc->setTopSpeed(40.f);
            vc->setEngineTorque(3000.f);
        }
        other.SetActive(false);
    }
    if (other.compareTag("gameover")) {
        GamePlayController_Zell* c = level();
        if (!c || !c->isWin) {
            AcrossScenes::Loading_Index = 3;
            gameOverStep();
        }
    }
}

void playercontroller::gameOverStep() {
    // True means that a new failure is accepted. It is cleared for 1.5 s, so touching several
    // zones in one crash fails the level once.
    if (!isgameover) return;
    isgameover = false;
    if (GamePlayController_Zell* c = level()) {
        if (c->loading) c->loading->SetActive(true);
        c->Fail();
    }
    Invoke(&playercontroller::Gameoverenabler, 1.5f);
}

void playercontroller::Gameoverenabler() {
    isgameover = true;
}

void playercontroller::FinishpanelShow() {
    if (VehicleController* vc = vehicle()) vc->setEnabled(false);
    if (GamePlayController_Zell* c = level()) {
        if (c->loading) c->loading->SetActive(true);
        c->Complete();
    }
}

void playercontroller::FreeModeReward() {
    if (freeModeController_Zell::instance) freeModeController_Zell::instance->GiftReward();
}

void playercontroller::OnTriggerExit(GameObject& other) {
    if (other.compareTag("Enabler") && StuntEnabler::instance) StuntEnabler::instance->Enabler();
}

void playercontroller::Revive() {
    if (!checkPosition) return;
    RigidBody* body = gameObject().get<RigidBody>();
    // The body is kinematic during the move, so forces don't push it while it is being placed;
    // without a body the transform is set directly.
    if (body) body->setKinematic(true);
    const Transform& target = checkPosition->transform();
    if (body)
        body->teleport(target.position(), target.rotation());
    else
        transform().setPositionAndRotation(target.position(), target.rotation());
    if (body) body->setKinematic(false);
}

}  // namespace sl
