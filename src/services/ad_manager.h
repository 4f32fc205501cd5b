#pragma once
// The ad manager: numbered ad sequences, three banner slots and the release-date gate. Every screen
// reaches it through Instance(). Each call is recorded in the trace.
#include <optional>
#include <string>

#include "platform/engine/date_time.h"
#include "platform/engine/engine.h"

namespace sl {

class AdManager : public Component {
public:
    static AdManager* Instance();
    static Ref<AdManager> _instance;

    // Release date of the build (deployment setting), local calendar date.
    int Day = 1, Month = 1, Year = 2019;

    void Awake() override;
    void Start() override;

    // True from local midnight at the start of the release date on.
    bool ShowAdsForTimeCheck();
    void ShowSequence(int sequenceId);
    void ShowBanner();
    void HideBanner();
    void ShowBanner02();
    void HideBanner02();
    void ShowAdmobBannerRectangle();
    void HideAdmobBannerRectangle();

    DateTime releaseDate = DateTime::minValue();

private:
    void initialize();
    bool initialized = false;
};

}  // namespace sl
