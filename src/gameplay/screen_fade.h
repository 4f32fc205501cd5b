#pragma once
// A full-screen shade over the driving view for rescues: it fades to black, the car is moved while
// nothing shows, and it fades back in. It runs on real time, so it also works while the game is
// slowed or stopped.
#include <functional>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"

namespace sl {

class ScreenFade : public Component {
public:
    Ref<Image> shade;  // hidden while clear
    float fadeOutSeconds = 0.35f, holdSeconds = 0.15f, fadeInSeconds = 0.5f;

    // Fades to black, calls `atBlack` once it is, holds a moment and fades back in. A cover asked for
    // while one runs waits for nothing: its `atBlack` runs at once and the fade carries on.
    void cover(std::function<void()> atBlack);
    // Starts from black and fades in (the move has already happened).
    void reveal();
    bool busy() const { return phase_ != Phase::Clear; }
    float darkness() const { return darkness_; }

    void Update() override;

private:
    enum class Phase { Clear, Out, Hold, In };
    void apply();
    Phase phase_ = Phase::Clear;
    float clock_ = 0.f, darkness_ = 0.f;
    std::function<void()> atBlack_;
};

}  // namespace sl
