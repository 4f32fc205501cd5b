#pragma once
// The caption of free roam's gift clock: "Next gift in" while the wait for the next gift counts
// down, and a call to go and find it while a gift is out (the clock then stands at zero).
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class GiftClockCaption : public Component {
public:
    Ref<Text> caption;
    Ref<Text> clock;  // dimmed while a gift is out
    static constexpr const char* kWaiting = "Next gift in";
    static constexpr const char* kOut = "Find the gift!";
    void Update() override;

private:
    Color clockColor_{1, 1, 1, 1};
    bool out_ = false;
};

}  // namespace sl
