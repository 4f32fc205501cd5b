#include "gameplay/finish_celebration.h"

#include "services/ad_manager.h"

namespace sl {

void FinishCelebration::OnEnable() {
    layOutAroundBanners();
    if (confetti) confetti->burst();
    started.raise();
}

// A banner asked for while the celebration runs (one still loading, one shown late) moves it aside.
void FinishCelebration::Update() {
    layOutAroundBanners();
}

void FinishCelebration::layOutAroundBanners() {
    BannerStrips strips;
    if (AdManager* ads = AdManager::Instance()) strips = ads->bannerStrips();
    for (const Ref<UIRect>& area : clearOfBanners) {
        if (!area) continue;
        area->size = Vec2(strips.left + strips.right, strips.bottom + strips.top);
        area->offset = Vec2(strips.left - strips.right, strips.bottom - strips.top) * 0.5f;
    }
}

}  // namespace sl
