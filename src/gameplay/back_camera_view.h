#pragma once
#include "platform/engine/engine.h"

namespace sl {

// A second camera (the view behind the car), on exactly while `isCamera` is set.
class BackCameraView_Zell : public Component {
public:
    static Ref<BackCameraView_Zell> instance;
    bool isCamera = false;

    void Start() override;
    void Update() override;
};

}  // namespace sl
