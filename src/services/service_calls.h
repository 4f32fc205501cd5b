#pragma once
// The calls screens make on the shared services. When a service object is missing (a scene torn
// down at quit), the call does nothing, which is what every caller relies on when an ad cannot be
// served.
#include "services/ad_manager.h"
#include "services/gpg_manager.h"
#include "services/reward_manager.h"

namespace sl::ads {

inline bool ShowAdsForTimeCheck() {
    AdManager* m = AdManager::Instance();
    return m && m->ShowAdsForTimeCheck();
}
inline void ShowSequence(int id) {
    if (AdManager* m = AdManager::Instance()) m->ShowSequence(id);
}
inline void ShowBanner() {
    if (AdManager* m = AdManager::Instance()) m->ShowBanner();
}
inline void HideBanner() {
    if (AdManager* m = AdManager::Instance()) m->HideBanner();
}
inline void HideBanner02() {
    if (AdManager* m = AdManager::Instance()) m->HideBanner02();
}
inline void ShowAdmobBannerRectangle() {
    if (AdManager* m = AdManager::Instance()) m->ShowAdmobBannerRectangle();
}
inline void HideAdmobBannerRectangle() {
    if (AdManager* m = AdManager::Instance()) m->HideAdmobBannerRectangle();
}
// The opening convention of a screen: hide the second banner and the rectangle, then show the main
// banner when the release-date gate allows. Callers test "ADD" first.
inline void screenOpened() {
    HideBanner02();
    HideAdmobBannerRectangle();
    if (ShowAdsForTimeCheck()) ShowBanner();
}

// A screen that needs the whole of itself (the track editor, My tracks): every banner hidden.
// Callers test "ADD" first.
inline void screenWithoutBanners() {
    HideBanner();
    HideBanner02();
    HideAdmobBannerRectangle();
}

}  // namespace sl::ads

namespace sl::games {

inline void UnlockAchievment(int number) {
    if (GPGManager* g = GPGManager::Instance()) g->UnlockAchievment(number);
}

}  // namespace sl::games
