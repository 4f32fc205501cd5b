#pragma once
// The full-screen presentation of interstitials and videos in test mode: the network's name, a
// "Test ad" label, a countdown and a close button ("AdClose"); videos also have a skip button
// ("AdSkip") and count as watched only when their countdown ran out. Test ads open no page: a press
// on "AdVisit" is only reported to the network. While one shows the game is
// suspended; the ending is reported once the game runs again.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/packages/app_suspension.h"
#include "platform/ui/text.h"

namespace sl {

enum class AdEnding { Finished, Skipped, Closed };

struct AdPresentation {
    std::string network;  // shown on the overlay
    bool video = false;
    std::function<void(AdEnding)> ended;
    // The player pressed the ad itself ("AdVisit"): a click, or leaving for the advertiser.
    std::function<void()> visited;
};

class AdOverlay {
public:
    AdOverlay(Engine& engine, AppSuspension& suspension) : engine_(engine), suspension_(suspension) {}

    bool showing() const { return showing_; }
    // The network names of every ad shown in this run, in order.
    const std::vector<std::string>& shown() const { return shown_; }
    const std::string& showingNetwork() const { return current_.network; }
    // Shows an ad; one asked for while another is on screen follows it, as the networks queue
    // their activities. True: the ad will be shown.
    bool show(AdPresentation presentation);
    // Ends the showing ad: a video watched to the end reports Finished, earlier Skipped; an
    // interstitial reports Closed.
    void close();
    // The player skipped the video (an interstitial just closes).
    void skip();
    // Jumps to the end of the countdown and closes: the whole video was watched.
    void finish();
    // Counts the countdown down by `seconds` of real time.
    void tick(float seconds);
    // The player pressed the ad.
    void visit();

    float interstitialSeconds = 5.f;
    float videoSeconds = 15.f;

private:
    void present(AdPresentation presentation);
    void countdownOver();
    void end(AdEnding ending);
    void updateCountdownText();

    Engine& engine_;
    AppSuspension& suspension_;
    bool showing_ = false;
    bool watched_ = false;
    float remaining_ = 0.f;
    AdPresentation current_;
    std::vector<std::string> shown_;
    std::deque<AdPresentation> queued_;
    Ref<GameObject> root_, closeButton_, skipButton_;
    Ref<Text> countdown_;
};

}  // namespace sl
