#include "platform/ui/ui_confetti.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

namespace sl {
namespace {
constexpr float kTau = 6.2831853f;
constexpr float kStart = 30.f;  // reference pixels above the top edge a piece starts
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

Vec2 UiConfetti::area() const {
    const UiSystem* ui = engine().system<UiSystem>();
    if (!ui) return {1280.f, 720.f};
    std::vector<UiNode> nodes;
    collectUi(engine(), ui->screenSize, nodes);
    for (const UiNode& n : nodes)
        if (n.object == &gameObject() && n.scale > 0.f) return n.rect.size() / n.scale;
    return {1280.f, 720.f};
}

void UiConfetti::burst() {
    gameObject().SetActive(true);
    Vec2 size = area();
    float across = std::max(0.f, std::min(spread, size.x * 0.5f - 12.f));
    fall_ = size.y + kStart;
    for (Piece& p : pieces_) {
        p.object->SetActive(true);
        p.x = random_.Range(-across, across);
        p.delay = random_.Range(0.f, 0.9f);
        p.speed = random_.Range(230.f, 390.f);
        p.sway = random_.Range(14.f, 48.f);
        p.swayRate = random_.Range(0.7f, 1.7f);
        p.tumble = random_.Range(4.f, 10.f);
        p.phase = random_.Range(0.f, kTau);
    }
    t_ = 0.f;
    showering_ = true;
    Update();
}

void UiConfetti::Update() {
    if (!showering_) return;
    t_ += engine().time().unscaledDeltaTime;
    bool falling = false;
    for (Piece& p : pieces_) {
        float age = std::max(0.f, t_ - p.delay);
        float drop = p.speed * age;
        if (drop >= fall_) {
            if (p.object->activeSelf()) p.object->SetActive(false);  // past the bottom edge
            continue;
        }
        falling = true;
        p.rect->offset = {p.x + p.sway * std::sin(kTau * p.swayRate * age + p.phase), kStart - drop};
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
