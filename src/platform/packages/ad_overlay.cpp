/*
 * Shows one test ad at a time and queues the rest. present builds the overlay and holds the
 * suspension, tick runs the countdown down, and close, skip or finish lead to end, which tears
 * everything down, reports the ending and starts the next queued ad. The countdown never ends an
 * ad by itself; it only unlocks the close button.
 */
#include "platform/packages/ad_overlay.h"

#include <cmath>

#include "platform/packages/overlay_ui.h"

namespace sl {

bool AdOverlay::show(AdPresentation presentation) {
    if (showing_)
        queued_.push_back(std::move(presentation));
    else
        present(std::move(presentation));
    return true;
}

void AdOverlay::present(AdPresentation presentation) {
    showing_ = true;
    watched_ = false;
    current_ = std::move(presentation);
    // Recorded when the ad comes on screen, so a queued ad is not listed until its turn.
    shown_.push_back(current_.network);
    remaining_ = current_.video ? videoSeconds : interstitialSeconds;

    GameObject& canvas = overlay::canvas(engine_);
    GameObject& root =
        overlay::box(canvas, "AdOverlay", Anchor::Stretch, Vec2(0.f), Vec2(0.f), Color::hex(0x101018));
    root_ = Ref<GameObject>(root);
    overlay::text(root, "AdNetworkName", current_.network, Anchor::Center, Vec2(0.f, 90.f), Vec2(900.f, 80.f),
                  56.f)
        .bold = true;
    overlay::text(root, "AdKind", current_.video ? "Test ad - video" : "Test ad - interstitial",
                  Anchor::Center, Vec2(0.f, 10.f), Vec2(900.f, 50.f), 32.f, Color::hex(0xB9CCF2));
    countdown_ = Ref<Text>(overlay::text(root, "AdCountdown", "", Anchor::Center, Vec2(0.f, -70.f),
                                         Vec2(900.f, 60.f), 36.f, Color::hex(0xFFB627)));
    GameObject& close = overlay::button(root, "AdClose", "X", Anchor::TopRight, Vec2(-60.f, -60.f),
                                        Vec2(72.f, 72.f), Color::hex(0x3A3A48))
                            .gameObject();
    close.get<Button>()->onClick.add([this] { this->close(); });
    closeButton_ = Ref<GameObject>(close);
    // Hidden until countdownOver, so that a press on it cannot end the ad early.
    close.SetActive(false);
    if (current_.video) {
        GameObject& skip = overlay::button(root, "AdSkip", "Skip", Anchor::BottomRight, Vec2(-120.f, 70.f),
                                           Vec2(180.f, 64.f), Color::hex(0x3A3A48))
                               .gameObject();
        skip.get<Button>()->onClick.add([this] { this->skip(); });
        skipButton_ = Ref<GameObject>(skip);
    }
    if (current_.visited)
        overlay::button(root, "AdVisit", "Learn more", Anchor::Center, Vec2(0.f, -170.f), Vec2(260.f, 64.f),
                        Color::hex(0x2D8CFF))
            .onClick.add([this] { visit(); });
    updateCountdownText();
    suspension_.hold();
}

void AdOverlay::tick(float seconds) {
    // Once the countdown has run out, the ad waits here for a press on the close button.
    if (!showing_ || remaining_ <= 0.f) return;
    remaining_ -= seconds;
    if (remaining_ <= 0.f) countdownOver();
    updateCountdownText();
}

void AdOverlay::countdownOver() {
    remaining_ = 0.f;
    // Set only for videos; close reads it to tell Finished from Skipped.
    if (current_.video) watched_ = true;
    if (closeButton_) closeButton_->SetActive(true);
    if (skipButton_) skipButton_->SetActive(false);
}

void AdOverlay::updateCountdownText() {
    if (!countdown_) return;
    // Rounding up keeps the display from reaching 0 early: 4.2 seconds left reads "5 s".
    if (remaining_ > 0.f)
        countdown_->text = (current_.video ? "Reward in " : "Close in ") +
                           std::to_string(static_cast<int>(std::ceil(remaining_))) + " s";
    else
        countdown_->text = current_.video ? "Reward earned" : "";
}

void AdOverlay::visit() {
    // A visit leaves the ad on screen and may be reported more than once.
    if (showing_ && current_.visited) current_.visited();
}

void AdOverlay::close() {
    if (!showing_) return;
    end(!current_.video ? AdEnding::Closed : (watched_ ? AdEnding::Finished : AdEnding::Skipped));
}

void AdOverlay::skip() {
    if (!showing_) return;
    end(current_.video ? AdEnding::Skipped : AdEnding::Closed);
}

void AdOverlay::finish() {
    if (!showing_) return;
    // Marks a video as watched first, so that close reports Finished and not Skipped.
    countdownOver();
    close();
}

void AdOverlay::end(AdEnding ending) {
    showing_ = false;
    if (root_) engine_.Destroy(*root_);
    root_.reset();
    // Taken out before the callback runs, because the callback may show another ad and that would
    // overwrite current_.
    AdPresentation done = std::move(current_);
    current_ = {};
    // Released before the callback, so that the ending is reported with this ad's hold already
    // gone.
    suspension_.release();
    if (done.ended) done.ended(ending);
    // If the callback showed a new ad, showing_ is true again and the queue waits for that one to
    // end.
    if (!showing_ && !queued_.empty()) {
        AdPresentation next = std::move(queued_.front());
        queued_.pop_front();
        present(std::move(next));
    }
}

}  // namespace sl
