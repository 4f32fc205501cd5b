#pragma once
// The packages the game reaches (ad networks, in-app store, game services, native dialog), as
// honest test-mode simulations, held by one engine system per engine. Loads and countdowns run on
// real time; completions are delivered on the main thread at the start of a frame.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/packages/ad_fill.h"
#include "platform/packages/ad_overlay.h"
#include "platform/packages/admob_client.h"
#include "platform/packages/app_suspension.h"
#include "platform/packages/audience_network.h"
#include "platform/packages/game_services.h"
#include "platform/packages/in_app_store.h"
#include "platform/packages/load_timer.h"
#include "platform/packages/native_dialog.h"
#include "platform/packages/storage_notice.h"
#include "platform/packages/vendor_ads.h"

namespace sl {

class Packages : public EngineSystem {
public:
    explicit Packages(Engine& engine);
    // The engine's packages, added on first use.
    static Packages& of(Engine& engine);

    AdFill& fill() { return fill_; }
    AdOverlay& adOverlay() { return overlay_; }
    AdMobClient& admob() { return admob_; }
    AudienceNetwork& audience() { return audience_; }
    VendorAds& vendor() { return vendor_; }
    InAppStore& store() { return store_; }
    GameServices& games() { return games_; }
    NativeDialog& dialog() { return dialog_; }
    AppSuspension& suspension() { return suspension_; }
    LoadTimer& timer() { return timer_; }
    StorageNotice& storageNotice() { return notice_; }

    void beginFrame(Engine& engine) override;
    // Store deliveries come after the scene's start steps.
    void lateFrame(Engine& engine) override;

private:
    AdFill fill_;
    LoadTimer timer_;
    AppSuspension suspension_;
    AdOverlay overlay_;
    AdMobClient admob_;
    AudienceNetwork audience_;
    VendorAds vendor_;
    InAppStore store_;
    GameServices games_;
    NativeDialog dialog_;
    StorageNotice notice_;
};

}  // namespace sl
