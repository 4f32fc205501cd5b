#include "services/ad_manager.h"

#include "services/shared_instance.h"

namespace sl {

Ref<AdManager> AdManager::_instance;

AdManager* AdManager::Instance() {
    AdManager* m = findSharedInstance(_instance);
    if (m) m->initialize();
    return m;
}

void AdManager::Awake() {
    if (claimSharedInstance(*this, _instance)) initialize();
}

void AdManager::Start() {
    if (_instance.get() != this) return;
    if (auto date = DateTime::midnight(Year, Month, Day)) releaseDate = *date;
}

void AdManager::initialize() { initialized = true; }

bool AdManager::ShowAdsForTimeCheck() {
    engine().trace().record("ShowAdsForTimeCheck");
    return releaseDate <= engine().device().localNow();
}

void AdManager::ShowSequence(int sequenceId) {
    engine().trace().record("ShowSequence(" + std::to_string(sequenceId) + ")");
}

void AdManager::ShowBanner() { engine().trace().record("ShowBanner"); }
void AdManager::HideBanner() { engine().trace().record("HideBanner"); }
void AdManager::ShowBanner02() { engine().trace().record("ShowBanner02"); }
void AdManager::HideBanner02() { engine().trace().record("HideBanner02"); }
void AdManager::ShowAdmobBannerRectangle() { engine().trace().record("ShowAdmobBannerRectangle"); }
void AdManager::HideAdmobBannerRectangle() { engine().trace().record("HideAdmobBannerRectangle"); }

}  // namespace sl
