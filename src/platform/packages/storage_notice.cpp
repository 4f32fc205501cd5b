#include "platform/packages/storage_notice.h"

#include "platform/engine/save_writer.h"
#include "platform/packages/overlay_ui.h"

namespace sl {

void StorageNotice::tick(float seconds, size_t purchasesWaiting) {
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
    bool failedAgain = failures != failuresSeen_;
    failuresSeen_ = failures;
    bool anotherPurchase = purchasesWaiting > purchasesTold_;
    purchasesTold_ = purchasesWaiting;
    if (anotherPurchase || (failedAgain && sinceShown_ >= kQuietSeconds)) show(purchasesWaiting > 0);
}

void StorageNotice::show(bool purchaseWaiting) {
    if (notice_) engine_.Destroy(*notice_);
    // Low in the middle of the screen, where neither menus nor the driving controls keep buttons.
    GameObject& box = overlay::box(overlay::canvas(engine_), "SaveNotice", Anchor::Bottom, Vec2(0.f, 200.f),
                                   Vec2(600.f, 84.f), Color::hex(0x202124, 0.92f));
    box.get<Image>()->raycastTarget = false;
    overlay::text(box, "SaveNoticeTitle", "Progress could not be saved", Anchor::Top, Vec2(0.f, -24.f),
                  Vec2(570.f, 34.f), 26.f, Color::hex(0xFFB74D))
        .bold = true;
    overlay::text(box, "SaveNoticeDetail",
                  purchaseWaiting ? "Your purchase is kept and will arrive once the game can save."
                                  : "Free some storage space; the game keeps trying.",
                  Anchor::Bottom, Vec2(0.f, 22.f), Vec2(570.f, 28.f), 20.f, Color::hex(0xE8EAED));
    notice_ = Ref<GameObject>(box);
    shownFor_ = 0.f;
    sinceShown_ = 0.f;
}

}  // namespace sl
