#include "menus/loading_script.h"

#include "core/across_scenes.h"
#include "core/prefs_keys.h"
#include "core/progress_text.h"
#include "platform/engine/log.h"
#include "services/service_calls.h"

namespace sl {

int LoadingScript::index() const {
    int i = AcrossScenes::Loading_Index.get();
    if (i < 0 || i >= static_cast<int>(LoadingPanels.size())) {
        log::warn("loading overlay has no panel ", i, "; showing panel 0");
        return 0;
    }
    return i;
}

void LoadingScript::OnEnable() {
    if (engine().prefs().GetInt(pref_keys::kADD) == 1) {
        ads::ShowAdmobBannerRectangle();
        ads::HideBanner02();
        if (ads::ShowAdsForTimeCheck()) ads::ShowBanner();
    }
    for (auto& p : LoadingPanels)
        if (p) p->SetActive(false);
    if (LoadingPanels.empty()) return;
    if (auto& p = LoadingPanels[static_cast<size_t>(index())]) p->SetActive(true);
}

void LoadingScript::Update() {
    size_t i = static_cast<size_t>(index());
    if (i >= slider.size() || !slider[i]) return;
    slider[i]->setFillAmount(slider[i]->fillAmount() + 0.1f * engine().time().deltaTime);
    if (i < ProgressText.size() && ProgressText[i])
        ProgressText[i]->text = percentText(slider[i]->fillAmount());
}

void LoadingScript::OnDisable() {
    for (size_t i = 0; i < LoadingPanels.size(); ++i) {
        if (LoadingPanels[i]) LoadingPanels[i]->SetActive(false);
        if (i < ProgressText.size() && ProgressText[i]) ProgressText[i]->text.clear();
        if (i < slider.size() && slider[i]) slider[i]->setFillAmount(0.f);
    }
    if (engine().prefs().GetInt(pref_keys::kADD) == 1 && AcrossScenes::Loading_Index.get() == 0) {
        if (ads::ShowAdsForTimeCheck()) ads::HideBanner();
        ads::HideAdmobBannerRectangle();
    }
}

void LoadingScriptNew::OnEnable() {
    ads::ShowAdmobBannerRectangle();
    ads::HideBanner();
}

void LoadingScriptNew::OnDisable() {
    ads::HideAdmobBannerRectangle();
}

void Loading_Garage::OnEnable() {
    if (slider) slider->setFillAmount(0.22f);
}

void Loading_Garage::Update() {
    if (!slider) return;
    slider->setFillAmount(slider->fillAmount() + 0.1f * engine().time().deltaTime);
    if (ProgressText) ProgressText->text = percentText(slider->fillAmount());
}

void Loading_Garage::OnDisable() {
    if (slider) slider->setFillAmount(0.22f);
    if (ProgressText) ProgressText->text.clear();
}

}  // namespace sl
