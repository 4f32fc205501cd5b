#pragma once
// A light confetti shower over the screen, drawn as a few dozen small UI pieces that fall, sway and
// tumble for a few seconds of real time, then switch the shower off. Cheap: one flat quad a piece.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"

namespace sl {

class UIRect;

class UiConfetti : public Component {
public:
    int pieces = 56;
    float spread = 820.f;  // reference pixels either side of the centre the pieces start across

    // Creates the pieces as children of this object (a full-screen element); call once at set-up.
    void build();
    // Starts a shower from the top edge (switching this object on).
    void burst();
    bool showering() const { return showering_; }

    void Update() override;

private:
    struct Piece {
        UIRect* rect = nullptr;
        GameObject* object = nullptr;
        float x = 0.f, delay = 0.f, speed = 0.f, sway = 0.f, swayRate = 0.f, tumble = 0.f, phase = 0.f;
    };
    std::vector<Piece> pieces_;
    Random random_{7};
    float t_ = 0.f;
    bool showering_ = false;
};

}  // namespace sl
