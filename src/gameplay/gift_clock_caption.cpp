/*
 * Acts only when the gift comes out or goes, and saves the clock's colour just before dimming it
 * so that the wait gets it back.
 */
#include "gameplay/gift_clock_caption.h"

#include "gameplay/free_mode_controller.h"

namespace sl {

void GiftClockCaption::Update() {
    freeModeController_Zell* c = freeModeController_Zell::instance.get();
    bool out = c && !c->countTimer && c->gift;
    if (out == out_) return;
    if (!out_ && clock) clockColor_ = clock->color;
    out_ = out;
    if (caption) caption->text = out ? kOut : kWaiting;
    if (clock) clock->color = out ? Color{clockColor_.r, clockColor_.g, clockColor_.b, 0.35f} : clockColor_;
}

}  // namespace sl
