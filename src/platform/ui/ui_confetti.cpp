/*
 * Runs a confetti shower from a pool of small images made once. build() creates the pool and
 * switches the object off, burst() gives each piece fresh random motion and switches it on, and
 * Update() places the pieces from the time since the burst. When the last one has fallen, Update()
 * switches the object off again.
 */
#include "platform/ui/ui_confetti.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace sl {
namespace {
constexpr float kTau = 6.2831853f;
constexpr float kFall = 900.f;  // reference pixels a piece falls before it is done
const Color kColors[] = {Color::hex(0xFFB627), Color::hex(0xFFE066), Color::hex(0x3DDC84),
                         Color::hex(0x2D8CFF), Color::hex(0xFF4D4D), Color::hex(0xE91E63),
                         Color::hex(0xFFFFFF)};
}  // namespace

void UiConfetti::build() {
    for (int i = 0; i < pieces; ++i) {
        GameObject& o = engine().CreateObject("ConfettiPiece" + std::to_string(i), &gameObject());
        Vec2 size{random_.Range(9.f, 15.f), random_.Range(14.f, 22.f)};
        Piece p;
        p.rect = &o.add<UIRect>(Anchor::Top, Vec2(0.f, 40.f), size);
        // Colours repeat in order of creation: with seven in the table, piece 7 gets the colour of
        // piece 0.
        o.add<Image>(kColors[static_cast<size_t>(i) % (sizeof kColors / sizeof kColors[0])]).cornerRadius =
            2.f;
        p.object = &o;
        pieces_.push_back(p);
    }
    gameObject().SetActive(false);
}

void UiConfetti::burst() {
    for (Piece& p : pieces_) {
        p.x = random_.Range(-spread, spread);
        p.delay = random_.Range(0.f, 0.9f);
        p.speed = random_.Range(230.f, 390.f);
        p.sway = random_.Range(14.f, 48.f);
        p.swayRate = random_.Range(0.7f, 1.7f);
        p.tumble = random_.Range(4.f, 10.f);
        p.phase = random_.Range(0.f, kTau);
    }
    t_ = 0.f;
    showering_ = true;
    gameObject().SetActive(true);
    // Places the pieces for the new shower at once, so they don't show where the last one left
    // them.
    Update();
}

void UiConfetti::Update() {
    if (!showering_) return;
    t_ += engine().time().unscaledDeltaTime;
    bool falling = false;
    for (Piece& p : pieces_) {
        // Until its delay has passed a piece has age 0: it waits 30 above the top edge and still
        // counts as falling, which keeps the shower going.
        float age = std::max(0.f, t_ - p.delay);
        float drop = p.speed * age;
        falling = falling || drop < kFall;
        p.rect->offset = {p.x + p.sway * std::sin(kTau * p.swayRate * age + p.phase), 30.f - drop};
        // A flat piece turning over: its width shrinks to an edge and grows back.
        p.object->transform().localScale =
            Vec3(std::fabs(std::cos(p.tumble * age + p.phase)) * 0.85f + 0.15f, 1.f, 1.f);
    }
    if (!falling) {
        showering_ = false;
        gameObject().SetActive(false);
    }
}

}  // namespace sl
