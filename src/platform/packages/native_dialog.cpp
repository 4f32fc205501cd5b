/*
 * Draws a two-button card and turns the press into one answer. Both buttons go through press(), as
 * do callers that press for the player, and it takes the dialog down before it reports. `dialog_`
 * marks an open dialog: without it press() does nothing.
 */
#include "platform/packages/native_dialog.h"

#include "platform/packages/overlay_ui.h"

namespace sl {

void NativeDialog::show(const std::string& title, const std::string& message, const std::string& yes,
                        const std::string& no, const std::string& link, std::function<void(bool)> done) {
    // An open dialog is replaced and `done_` is overwritten below, so the earlier caller's
    // callback is dropped without an answer.
    if (dialog_) engine_.Destroy(*dialog_);
    title_ = title;
    message_ = message;
    link_ = link;
    done_ = std::move(done);
    GameObject& canvas = overlay::canvas(engine_);
    GameObject& shade = overlay::box(canvas, "NativeDialog", Anchor::Stretch, Vec2(0.f), Vec2(0.f),
                                     Color::hex(0x000000, 0.5f));
    GameObject& card = overlay::box(shade, "DialogCard", Anchor::Center, Vec2(0.f), Vec2(760.f, 320.f),
                                    Color::hex(0xFAFAFA));
    overlay::text(card, "DialogTitle", title, Anchor::Top, Vec2(0.f, -50.f), Vec2(700.f, 50.f), 34.f,
                  Color::hex(0x1B2A4A))
        .bold = true;
    overlay::text(card, "DialogMessage", message, Anchor::Center, Vec2(0.f, 10.f), Vec2(700.f, 90.f), 22.f,
                  Color::hex(0x3A3A48));
    overlay::button(card, "DialogYes", yes, Anchor::BottomRight, Vec2(-140.f, 60.f), Vec2(200.f, 70.f),
                    Color::hex(0x2D8CFF))
        .onClick.add([this] { press(true); });
    overlay::button(card, "DialogNo", no, Anchor::BottomLeft, Vec2(140.f, 60.f), Vec2(200.f, 70.f),
                    Color::hex(0x8A8A9A))
        .onClick.add([this] { press(false); });
    dialog_ = Ref<GameObject>(shade);
}

void NativeDialog::press(bool yes) {
    if (!dialog_) return;
    engine_.Destroy(*dialog_);
    dialog_.reset();
    if (yes && !link_.empty()) engine_.device().openURL(link_);
    // `done_` is emptied before the call because the callback may open a new dialog through
    // show(); clearing it afterwards would wipe the new dialog's callback.
    auto done = std::move(done_);
    done_ = {};
    if (done) done(yes);
    if (onComplete) onComplete(yes);
}

}  // namespace sl
