#include "platform/render/sky_lighting.h"

#include "platform/engine/engine.h"
#include "platform/render/render_components.h"
#include "platform/render/sky_looks.h"

namespace sl {

void SkyLighting::LateUpdate() {
    if (engine().renderSettings().skybox != applied_) apply();
}

void SkyLighting::apply() {
    RenderSettings& settings = engine().renderSettings();
    applied_ = settings.skybox;
    const SkyLook look = skyLook(settings.skybox);
    settings.ambient = look.ambient;
    settings.fogColor = look.fog;
    settings.fogStart = look.fogStart;
    settings.fogEnd = look.fogEnd;
    GameObject* light = sun.get();
    if (!light) return;
    // The light travels along the object's forward axis: down from the sun's place in the sky.
    light->transform().setRotation(eulerDegrees(-look.sunElevation, look.sunAzimuth, 0.f));
    if (Light* l = light->get<Light>()) {
        l->color = look.sunLight;
        l->intensity = look.sunIntensity;
    }
}

}  // namespace sl
