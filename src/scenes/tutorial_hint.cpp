#include "scenes/tutorial_hint.h"

#include "platform/ui/modal_panel.h"
#include "platform/ui/ui_motion.h"

namespace sl::kit {
namespace {

const Color kCard = Color::hex(0xFFF4D6, 0.97f);
const Color kOutline = Color::hex(0x0B1426, 0.85f);
constexpr float kArrow = 64.f;

struct ArrowPlace {
    const char* sprite;
    Vec2 offset;     // from the card's centre
    Vec2 direction;  // where it points
};

// `half` is half the card's size. The gap is half an arrow plus 6, so 38: beside a card 100 high
// the Up arrow's centre lies at 50 + 38 = 88, leaving 6 units clear. The default case also takes
// None, which tutorialHint filters out first.
ArrowPlace placeArrow(HintArrow arrow, Vec2 half) {
    const float gap = kArrow * 0.5f + 6.f;
    switch (arrow) {
        case HintArrow::Up:
            return {"arrow_up", {0.f, half.y + gap}, {0.f, 1.f}};
        case HintArrow::Down:
            return {"arrow_down", {0.f, -half.y - gap}, {0.f, -1.f}};
        case HintArrow::Left:
            return {"arrow_left", {-half.x - gap, 0.f}, {-1.f, 0.f}};
        default:
            return {"arrow_right", {half.x + gap, 0.f}, {1.f, 0.f}};
    }
}

}  // namespace

Hint tutorialHint(GameObject& parent, const std::string& name, const std::string& message, Layout layout,
                  HintArrow arrow, bool withOk, GameObject* pointsAt, float arrowShift) {
    Hint h;
    GameObject& root = group(parent, name, layout);
    h.root = &root;
    GameObject& body = group(root, name + "Body", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    GivesWayToModals& giveWay = root.add<GivesWayToModals>();
    giveWay.content = Ref<GameObject>(body);
    if (pointsAt) giveWay.pointsAt = Ref<GameObject>(*pointsAt);

    GameObject& card = panel(body, name + "Card", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, kCard, 16.f);
    float okSpace = withOk ? 62.f : 0.f;
    Text& text = label(card, name + "Text", message,
                       {Anchor::Center, Vec2(0.f, okSpace * 0.5f), layout.size - Vec2(32.f, 20.f + okSpace)},
                       26.f, theme::kTextDark);
    text.bold = true;
    if (withOk)
        h.ok = &button(card, "TutOK", "OK", {Anchor::Bottom, Vec2(0.f, 38.f), Vec2(150.f, 60.f)},
                       theme::kGreen, 28.f);

    if (arrow != HintArrow::None) {
        ArrowPlace place = placeArrow(arrow, layout.size * 0.5f);
        place.offset += place.direction.x != 0.f ? Vec2(0.f, arrowShift) : Vec2(arrowShift, 0.f);
        // A dark copy a little larger behind the arrow outlines it over any background.
        GameObject& pointer = group(body, name + "Arrow", {Anchor::Center, place.offset, Vec2(kArrow)});
        image(pointer, name + "ArrowOutline", {Anchor::Center, Vec2(0.f), Vec2(kArrow + 10.f)}, kOutline,
              place.sprite)
            .raycastTarget = false;
        image(pointer, name + "ArrowIcon", {Anchor::Center, Vec2(0.f), Vec2(kArrow)}, theme::kAccent,
              place.sprite)
            .raycastTarget = false;
        UiNudge& nudge = pointer.add<UiNudge>();
        nudge.direction = place.direction;
    }
    root.SetActive(false);
    return h;
}

}  // namespace sl::kit
