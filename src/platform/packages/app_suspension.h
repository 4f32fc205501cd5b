#pragma once
// A full-screen package screen (an ad, the store's sheet, a game-services view) covers the game as
// an app in the background is covered: the engine is suspended (no game code runs, game time stands
// still) and the sound is paused, both restored exactly when the last such screen closes.
#include "platform/engine/engine.h"

namespace sl {

class AppSuspension {
public:
    explicit AppSuspension(Engine& engine) : engine_(engine) {}
    void hold();
    void release();
    bool held() const { return holds_ > 0; }

private:
    Engine& engine_;
    int holds_ = 0;
    bool audioWasPaused_ = false;
};

}  // namespace sl
