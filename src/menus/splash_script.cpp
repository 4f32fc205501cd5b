#include "menus/splash_script.h"

#include "core/prefs_keys.h"
#include "core/progress_text.h"
#include "services/service_calls.h"

namespace sl {

void SplashScript::Start() {
    if (engine().prefs().GetInt(pref_keys::kADD) == 1) {
        ads::ShowAdmobBannerRectangle();
        ads::HideBanner02();
        if (ads::ShowAdsForTimeCheck()) ads::ShowBanner();
    }
    StartCoroutine(LoadIAP());
    engine().device().setScreenSleep(false);
}

void SplashScript::Update() {
    if (!slider) return;
    slider->setFillAmount(slider->fillAmount() + 0.1f * engine().time().deltaTime);
    if (ProgressText) ProgressText->text = percentText(slider->fillAmount());
}

Routine SplashScript::LoadIAP() {
    co_await WaitRealtime{6.0};
    engine().scenes().LoadSceneAsync("Main");
}

void Splaash_Zell::Start() {
    if (engine().prefs().GetInt(pref_keys::kADD) == 1 && ads::ShowAdsForTimeCheck())
        ads::ShowAdmobBannerRectangle();
    StartCoroutine(Play());
}

Routine Splaash_Zell::Play() {
    co_await WaitRealtime{1.0};
    engine().scenes().LoadSceneAsync("Main");
}

void IAPLoader::Start() {
    StartCoroutine(Play());
}

Routine IAPLoader::Play() {
    co_await WaitRealtime{2.0};
    engine().scenes().LoadSceneAsync("Main");
}

}  // namespace sl
