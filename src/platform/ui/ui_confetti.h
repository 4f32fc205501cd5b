#pragma once
// A light confetti shower over its element (a full-screen one, or the part of the screen left free),
// drawn as a few dozen small UI pieces that fall, sway and tumble across it for a few seconds of real
// time, each gone at the element's bottom edge, then switch the shower off. Cheap: one flat quad a
// piece.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"

namespace sl {

class UIRect;

class UiConfetti : public Component {
public:
    int pieces = 56;
    float spread = 820.f;  // at most this many reference pixels either side of the centre

    // Creates the pieces as children of this object; call once at set-up.
    void build();
    // Starts a shower from the top edge (switching this object on), across the element's width as it
    // is laid out now.
    void burst();
    bool showering() const { return showering_; }

    void Update() override;

private:
    struct Piece {
        UIRect* rect = nullptr;
        GameObject* object = nullptr;
        float x = 0.f, delay = 0.f, speed = 0.f, sway = 0.f, swayRate = 0.f, tumble = 0.f, phase = 0.f;
    };
    // The element's laid-out size in reference pixels (nothing to go by: 1280 x 720).
    Vec2 area() const;
    std::vector<Piece> pieces_;
    Random random_{7};
    float t_ = 0.f;
    float fall_ = 900.f;  // reference pixels a piece falls before it is gone
    bool showering_ = false;
};

}  // namespace sl
