#pragma once
// The nitro button: while held, the car runs at its upgraded nitro top speed with a torque kick, the
// flame "NosPartical" burns, the chase camera pulls back and (outside free roam) the gauge drains.
#include "platform/engine/engine.h"
#include "platform/engine/run_value.h"
#include "platform/ui/image.h"

namespace sl {

class VehicleCamera;

class Booster_Zell : public Component {
public:
    // The booster of the open scene; empty once it is gone.
    static Ref<Booster_Zell> instance;
    // The car's normal chase distance.
    static RunValue<float> cameraPos1;

    Ref<GameObject> racer;  // carries the driving controls whose boost input is pressed
    Ref<GameObject> playerCar;
    Ref<Image> fillNos;  // the gauge: fill 0..1 is the nitro left
    Ref<Image> fillBg;   // shown while boosting outside free roam
    bool IsFillAmount = false;
    bool is_Accelarator = true;
    bool isCameraMove_Zell = false;
    float cameraPos2 = 0.f;  // the pulled-back chase distance
    Ref<GameObject> nosPartical;
    Ref<VehicleCamera> vehicleCamera;  // found in the scene when not set

    void Awake() override;
    void Start() override;
    void Update() override;

    void PointerDown();  // boost on
    void PointerUp();    // boost off; also when the gauge runs empty
    // Restores the selected car's upgraded top speed and torque.
    void switchMethodeUp();
    // One frame of the chase distance easing towards the pulled-back or the normal distance.
    void easeChaseDistance();

private:
    bool inFreeRoam() const;
    bool started_ = false;
    bool nitroKeyHeld_ = false;
};

}  // namespace sl
