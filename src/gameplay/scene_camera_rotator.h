#pragma once
// The level intro: keeps the driving controls and the chase camera off for `timer` whole seconds
// while an overlay fades out and in, then hands over and removes itself. Meanwhile its own camera
// circles the start and the car waits at the line.
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class SceneCameraRotator_Zell : public Component {
public:
    float timer = 3.f;        // whole seconds
    Ref<GameObject> _sprite;  // the overlay whose alpha fades (an Image)
    Ref<GameObject> canvas;   // the driving controls, found by the tag "DrivingControlsCanvas"
    Ref<GameObject> vehicle_camera;
    bool isFade = true;       // true: the next fade is a fade out
    Ref<Text> countdownText;  // shows the seconds left, then "GO!"
    float orbitDegreesPerSecond = 20.f;

    void Start() override;
    void Update() override;

    Routine Timer();
    Routine fadeIn();
    Routine fadeOut();
    Routine FadeTo(float aValue, float aTime);

private:
    void handOver();
    void holdCarAtLine(bool held);
    void setCameraEnabled(bool on);
};

}  // namespace sl
