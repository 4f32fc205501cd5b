#pragma once
// Lights a scene as its sky says. Whenever the scene's sky (RenderSettings::skybox) changes, the
// ambient light and the fog take the sky's own (sky_looks.h), and so does `sun`, the scene's
// directional light: its colour, strength and direction (the sun disc of the sky follows it).
// Scenes that light themselves leave it out.
#include <string>

#include "platform/engine/component.h"

namespace sl {

class SkyLighting : public Component {
public:
    Ref<GameObject> sun;

    void LateUpdate() override;
    // Applies the current sky's light at once.
    void apply();

private:
    std::string applied_;
};

}  // namespace sl
