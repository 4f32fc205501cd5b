#include "scenes/free_roam_hud.h"

#include <string>

#include "gameplay/free_roam_speed_readout.h"
#include "gameplay/gift_clock_caption.h"
#include "gameplay/nitro_booster.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/modal_panel.h"
#include "scenes/ui_kit.h"

namespace sl {
namespace {

using kit::Layout;
namespace theme = kit::theme;

// Offsets run from the anchor to the element's centre with y up, so top anchors need a negative y.
// The gift clock at (190, -58), sized 340 x 92, has its left edge at 190 - 170 = 20 and its top 12
// below the screen's.
Layout at(Anchor a, float x, float y, float w, float h) {
    return Layout{a, Vec2(x, y), Vec2(w, h)};
}

// A button that passes itself to the free-roam router.
Button& routed(freeModeController_Zell& c, GameObject& parent, const std::string& name,
               const std::string& caption, Layout layout, Color color = theme::kBlue, float fontSize = 30.f) {
    Button& b = kit::button(parent, name, caption, layout, color, fontSize);
    // Both references are tested at click time, so a click after either object is gone does
    // nothing. ButtonClick gets only the object, which therefore has to identify the button.
    b.onClick.add([ref = Ref<freeModeController_Zell>(c), self = Ref<GameObject>(b.gameObject())] {
        if (ref && self) ref->ButtonClick(*self);
    });
    return b;
}

// A button calling one of the controller's own methods.
Button& calling(freeModeController_Zell& c, GameObject& parent, const std::string& name,
                const std::string& caption, Layout layout, void (freeModeController_Zell::*method)()) {
    Button& b = kit::button(parent, name, caption, layout, theme::kGreen, 34.f);
    b.onClick.add([ref = Ref<freeModeController_Zell>(c), method] {
        if (ref) (ref.get()->*method)();
    });
    return b;
}

}  // namespace

void buildFreeRoamHud(GameObject& canvas, freeModeController_Zell& c) {
    // With Stretch the size is a margin; zero makes the group fill the canvas, so its children's
    // corner anchors land on the screen's corners.
    GameObject& hud = kit::group(canvas, "Hud", at(Anchor::Stretch, 0, 0, 0, 0));
    GameObject& clock =
        kit::panel(hud, "GiftClock", at(Anchor::TopLeft, 190, -58, 340, 92), theme::kPanel, 20.f);
    kit::image(clock, "GiftClockIcon", at(Anchor::Left, 44, 0, 56, 56), Color::hex(0xE91E63), "star");
    Text& caption = kit::label(clock, "NextGiftLabel", GiftClockCaption::kWaiting,
                               at(Anchor::Top, 30, -24, 240, 34), 26.f, Color::hex(0xB9CCF2));
    Text& timer =
        kit::label(clock, "TimerText", "0 : 00", at(Anchor::Bottom, 30, 22, 240, 44), 38.f, theme::kAccent);
    timer.bold = true;
    // This label is shared: the controller and GiftClockCaption below both refer to it, so
    // replacing it means rebinding both.
    c.TimerText = Ref<Text>(timer);
    GiftClockCaption& captioning = clock.add<GiftClockCaption>();
    captioning.caption = Ref<Text>(caption);
    captioning.clock = Ref<Text>(timer);

    auto [speedoSlot, speed] = kit::speedometer(hud);
    hud.add<FreeRoamSpeedReadout>().speedLabel = Ref<Text>(speed);

    Button& pause =
        kit::iconButton(hud, "Paus", "pause", at(Anchor::TopRight, -60, -58, 86, 86), theme::kPanelLight);
    // Wired by hand to the same ButtonClick route, because routed() makes captioned buttons and
    // this one is an icon.
    pause.onClick.add([ref = Ref<freeModeController_Zell>(c), self = Ref<GameObject>(pause.gameObject())] {
        if (ref && self) ref->ButtonClick(*self);
    });

    // Each shown choice is the steering mode the player can switch to; free roam offers tilt and
    // the arrow buttons, so the wheel choice stays hidden.
    Button& tilt =
        routed(c, hud, "Tilday", "TILT", at(Anchor::TopRight, -190, -58, 130, 64), theme::kPanelLight, 26.f);
    Button& wheel = routed(c, hud, "Steering", "WHEEL", at(Anchor::TopRight, -330, -58, 130, 64),
                           theme::kPanelLight, 26.f);
    // Takes the same slot as the tilt button, so only one of the two should be active at a time;
    // tilt is the one left showing here.
    Button& arrows = routed(c, hud, "LRbtn", "BUTTONS", at(Anchor::TopRight, -190, -58, 130, 64),
                            theme::kPanelLight, 24.f);
    tilt.asksForMotionSensor = true;
    wheel.gameObject().SetActive(false);
    arrows.gameObject().SetActive(false);
    // Hidden buttons still exist, so all three references are valid and the controller can switch
    // between them.
    c.tildaybtn = Ref<GameObject>(tilt.gameObject());
    c.steeringbtn = Ref<GameObject>(wheel.gameObject());
    c.LRbtn = Ref<GameObject>(arrows.gameObject());
}

void buildFreeRoamPanels(GameObject& canvas, freeModeController_Zell& c) {
    GameObject& girl = kit::modal(canvas, "girlPanel", Vec2(640, 380), "A gift has appeared!");
    kit::image(kit::modalCard(girl), "girlGiftIcon", at(Anchor::Center, 0, 30, 90, 90), Color::hex(0xE91E63),
               "star");
    kit::label(kit::modalCard(girl), "girlText", "Follow the beam of light to find it.",
               at(Anchor::Center, 0, -40, 580, 44), 30.f);
    calling(c, kit::modalCard(girl), "girlOk", "OK", at(Anchor::Bottom, 0, 70, 240, 86),
            &freeModeController_Zell::girlOk);
    c.girlPanel = Ref<GameObject>(girl);

    GameObject& reward = kit::modal(canvas, "rewardPanel", Vec2(820, 380), "GIFT!");
    Text& text =
        kit::label(kit::modalCard(reward), "rewardText", "", at(Anchor::Center, 0, 10, 780, 110), 32.f);
    text.bold = true;
    calling(c, kit::modalCard(reward), "RewardOK", "OK", at(Anchor::Bottom, 0, 70, 240, 86),
            &freeModeController_Zell::RewardOK);
    c.rewardPanel = Ref<GameObject>(reward);
    c.rewardText = Ref<Text>(text);

    // A fingertip's row for each of the four, the title above them.
    GameObject& pause = kit::modal(canvas, "pausPanel", Vec2(560, 500), "PAUSED");
    routed(c, kit::modalCard(pause), "Resume", "RESUME", at(Anchor::Center, 0, 105, 360, 84), theme::kGreen);
    routed(c, kit::modalCard(pause), "ResetCar", "RESET CAR", at(Anchor::Center, 0, 5, 360, 72),
           theme::kBlue);
    routed(c, kit::modalCard(pause), "Restart", "RESTART", at(Anchor::Center, 0, -95, 360, 72),
           theme::kPanelLight);
    routed(c, kit::modalCard(pause), "Home", "HOME", at(Anchor::Center, 0, -195, 360, 72),
           theme::kPanelLight);
    c.pausPanel = Ref<GameObject>(pause);
}

}  // namespace sl
