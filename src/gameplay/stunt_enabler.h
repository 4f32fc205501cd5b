#pragma once
#include "platform/engine/engine.h"

namespace sl {

// The stunt latch: the car leaving an "Enabler" zone disarms it for 5 s of game time.
class StuntEnabler : public Component {
public:
    static Ref<StuntEnabler> instance;
    bool isEnable = true;

    void Start() override;
    void Enabler();
    void WaitMethod();  // re-arms
};

}  // namespace sl
