/*
 * Copies isCamera to the object's Camera every frame; Start clears the flag, so a value set
 * earlier is lost.
 */
#include "gameplay/back_camera_view.h"

#include "platform/render/render_components.h"

namespace sl {

Ref<BackCameraView_Zell> BackCameraView_Zell::instance;

void BackCameraView_Zell::Start() {
    instance = Ref<BackCameraView_Zell>(this);
    isCamera = false;
}

void BackCameraView_Zell::Update() {
    if (auto* camera = gameObject().get<Camera>()) camera->setEnabled(isCamera);
}

}  // namespace sl
