#include "platform/packages/storage_notice.h"

#include "platform/engine/save_writer.h"
#include "platform/packages/overlay_ui.h"

namespace sl {

void StorageNotice::tick(float seconds, bool purchaseWaiting) {
    sinceShown_ += seconds;
    if (notice_) {
        shownFor_ += seconds;
        if (shownFor_ >= kShownSeconds) {
            engine_.Destroy(*notice_);
            notice_.reset();
        }
    }
    SaveWriter* writer = engine_.saveWriter();
    if (!writer) return;
    uint64_t failures = writer->failures();
    if (failures == failuresSeen_) return;
    failuresSeen_ = failures;
    if (sinceShown_ >= kQuietSeconds) show(purchaseWaiting);
}

void StorageNotice::show(bool purchaseWaiting) {
    if (notice_) engine_.Destroy(*notice_);
    GameObject& box = overlay::box(overlay::canvas(engine_), "SaveNotice", Anchor::Top, Vec2(0.f, -70.f),
                                   Vec2(760.f, 96.f), Color::hex(0x202124, 0.92f));
    box.get<Image>()->raycastTarget = false;
    overlay::text(box, "SaveNoticeTitle", "Progress could not be saved", Anchor::Top, Vec2(0.f, -12.f),
                  Vec2(720.f, 40.f), 28.f, Color::hex(0xFFB74D))
        .bold = true;
    overlay::text(box, "SaveNoticeDetail",
                  purchaseWaiting ? "Your purchase is kept and saved as soon as there is room."
                                  : "Free some storage space; the game keeps trying.",
                  Anchor::Bottom, Vec2(0.f, 14.f), Vec2(720.f, 32.f), 22.f, Color::hex(0xE8EAED));
    notice_ = Ref<GameObject>(box);
    shownFor_ = 0.f;
    sinceShown_ = 0.f;
}

}  // namespace sl
