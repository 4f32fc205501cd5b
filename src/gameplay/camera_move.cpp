/*
 * Turns one-finger and two-finger drags into the target's yaw; setUp waits, finds the target
 * outside the garage and publishes instance.
 */
#include "gameplay/camera_move.h"

#include "platform/physics/rigid_body.h"
#include "platform/render/render_components.h"

namespace sl {

Ref<CameraMove_Zell> CameraMove_Zell::instance;

void CameraMove_Zell::Start() {
    StartCoroutine(setUp());
}

Routine CameraMove_Zell::setUp() {
    x = transform().eulerAngles().y;
    if (auto* body = gameObject().get<RigidBody>()) body->freezeRotation = true;
    co_await Wait{0.3};
    if (!isGarage) target = Ref<GameObject>(engine().FindWithTag("Player"));
    // Replaces the yaw read before the wait; the default -15 gives the target a yaw of 15 degrees.
    x = newXValue;
    instance = Ref<CameraMove_Zell>(this);
}

void CameraMove_Zell::Update() {
    if (!canDrag || !target || !gameObject().get<Camera>()) return;
    const Input& input = engine().input();
    // A drag of 10 at speed 175 adds 10 * 175 * 0.02 = 35 degrees.
    if (input.touchCount() == 1 && input.GetTouch(0).phase == TouchPhase::Moved)
        x += input.GetTouch(0).deltaPosition.x * xSpeed * 0.02f;
    if (input.touchCount() == 2) x += input.GetAxis("Mouse X") * xSpeed * 0.005f;
    target->transform().setRotation(eulerDegrees(0.f, -x, 0.f));
}

}  // namespace sl
