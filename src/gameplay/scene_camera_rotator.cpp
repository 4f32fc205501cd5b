#include "gameplay/scene_camera_rotator.h"

#include <cmath>
#include <string>

#include "core/prefs_keys.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/hide_after.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/render_components.h"
#include "platform/ui/image.h"

namespace sl {

void SceneCameraRotator_Zell::setCameraEnabled(bool on) {
    if (vehicle_camera)
        if (auto* camera = vehicle_camera->get<Camera>()) camera->setEnabled(on);
}

// Whatever holds the throttle (a key, a gamepad, a script, the autopilot) the car waits at the line
// until the hand-over; the controls still read it, so the tutorial's throttle test counts.
void SceneCameraRotator_Zell::holdCarAtLine(bool held) {
    GamePlayController_Zell* level = GamePlayController_Zell::instance.get();
    if (!level || !level->car) return;
    if (auto* vc = level->car->getInChildren<VehicleController>(true)) vc->setHeldAtLine(held);
}

void SceneCameraRotator_Zell::Start() {
    // The intro circles the car's start, wherever the chosen level puts it.
    if (GameObject* spawn = engine().Find("SpawnPoint"))
        transform().setPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
    canvas = Ref<GameObject>(engine().FindWithTag("DrivingControlsCanvas"));
    setCameraEnabled(false);
    if (canvas) canvas->SetActive(false);
    holdCarAtLine(true);
    StartCoroutine(Timer());
    StartCoroutine(fadeIn());
    StartCoroutine(fadeOut());
}

void SceneCameraRotator_Zell::Update() {
    transform().Rotate(Vec3(0.f, orbitDegreesPerSecond * engine().time().deltaTime, 0.f));
}

// `timer` must start as a whole number, not below 0, because only an exact 0 hands over. From 3 it
// shows 3, 2 and 1 for a second each, and the fourth pass calls handOver.
Routine SceneCameraRotator_Zell::Timer() {
    while (timer >= 0.f) {
        if (timer == 0.f) {
            handOver();
            co_return;
        }
        if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::lround(timer)));
        timer -= 1.f;
        co_await Wait{1.0};
    }
}

void SceneCameraRotator_Zell::handOver() {
    Engine& e = engine();
    if (canvas) canvas->SetActive(true);
    setCameraEnabled(true);
    holdCarAtLine(false);
    if (e.prefs().GetInt(pref_keys::kTutStates) == 6)
        if (auto* c = GamePlayController_Zell::instance.get();
            c && !c->tutStates.empty() && c->tutStates[0]) {
            c->tutStates[0]->SetActive(true);
            e.time().timeScale = 0.3f;
        }
    if (countdownText) {
        // "GO!" stays up a moment after the intro is gone.
        countdownText->text = "GO!";
        countdownText->gameObject().add<HideAfter>().seconds = 1.f;
    }
    e.Destroy(gameObject());
}

// The start alpha is read once, which keeps the blend linear: going from 1 to 0 in 1 s, it stands
// at 0.5 after half a second.
Routine SceneCameraRotator_Zell::FadeTo(float aValue, float aTime) {
    Image* overlay = _sprite ? _sprite->get<Image>() : nullptr;
    if (!overlay) co_return;
    float start = overlay->color.a;
    for (float t = 0.f; t < 1.f; t += engine().time().deltaTime / aTime) {
        overlay->color = Color{1.f, 1.f, 1.f, start + (aValue - start) * t};
        co_await NextFrame{};
    }
}

Routine SceneCameraRotator_Zell::fadeOut() {
    for (;;) {
        if (isFade) {
            StartCoroutine(FadeTo(0.f, 1.f));
            co_await Wait{3.0};
            // Flipped 2 s after the 1 s fade has run; fadeIn, which looks at the flag once a
            // second, then takes its turn.
            isFade = false;
            co_await Wait{1.0};
        } else {
            co_await Wait{1.0};
        }
    }
}

Routine SceneCameraRotator_Zell::fadeIn() {
    for (;;) {
        if (!isFade) {
            StartCoroutine(FadeTo(1.f, 1.f));
            co_await Wait{1.5};
            isFade = true;
            co_await Wait{1.0};
        } else {
            co_await Wait{1.0};
        }
    }
}

}  // namespace sl
