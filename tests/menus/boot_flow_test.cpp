#include <gtest/gtest.h>

#include "core/across_scenes.h"
#include "menus/loading_script.h"
#include "menus/splash_script.h"
#include "platform/engine/engine_host.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/service_objects.h"
#include "support/test_game.h"

namespace sl {
namespace {

TEST(Boot, FirstLaunchShowsNoBannerAndOpensMainAfterSixRealSeconds) {
    test::Game g;
    EXPECT_EQ(g.e().scenes().activeSceneName(), "Splash");
    g.e().time().timeScale = 0.f;  // real time runs on regardless
    g.run(5.9);
    EXPECT_EQ(g.e().scenes().activeSceneName(), "Splash");
    g.run(0.2);
    EXPECT_EQ(g.e().scenes().activeSceneName(), "Main");
    EXPECT_FALSE(g.e().trace().contains("ShowBanner"));
    EXPECT_FALSE(g.e().trace().contains("ShowAdmobBannerRectangle"));
    EXPECT_TRUE(g.e().trace().contains("LoadScene(Main)"));
    EXPECT_FALSE(g.e().device().screenSleepAllowed());
}

TEST(Boot, WithAdsOnTheSplashShowsTheRectangleAndTheGatedBanner) {
    struct Case {
        const char* clock;
        bool banner;
    };
    // The build's release date is set on the ad manager in the scene set-up: 2026-03-01.
    for (Case c : {Case{"2026-02-28 23:59:59", false}, Case{"2026-03-01 00:00:00", true}}) {
        AppOptions o;
        o.headless = true;
        auto e = createGameEngine(o);
        e->prefs().SetInt("ADD", 1);
        e->device().setLocalNow(*DateTime::parse(c.clock));
        startGame(*e, "Splash");
        e->Frame(1.0 / 60);
        EXPECT_EQ(e->trace().count("ShowAdmobBannerRectangle"), 1) << c.clock;
        EXPECT_EQ(e->trace().count("HideBanner02"), 1) << c.clock;
        EXPECT_EQ(e->trace().contains("ShowBanner"), c.banner) << c.clock;
    }
}

TEST(Boot, TheProgressBarIsDrivenByTimeAndShowsWholePercent) {
    test::Game g;
    auto* text = g.e().Find("ProgressText")->get<Text>();
    auto* bar = g.e().Find("slider")->get<Image>();
    g.run(3.0);
    EXPECT_NEAR(bar->fillAmount(), 0.3f, 0.01f);
    EXPECT_EQ(text->text, std::to_string(static_cast<int>(std::nearbyint(bar->fillAmount() * 100))) + "%");
}

TEST(Boot, ShorterStartupControllersOpenMainAfterOneAndTwoSeconds) {
    struct Case {
        bool splaash;
        double seconds;
    };
    for (Case c : {Case{true, 1.0}, Case{false, 2.0}}) {
        EngineHost e;
        e.scenes().Register("Start", [&](Engine& en) {
            addServiceObjects(en);
            if (c.splaash)
                en.CreateObject("start").add<Splaash_Zell>();
            else
                en.CreateObject("start").add<IAPLoader>();
        });
        e.scenes().Register("Main", [](Engine& en) { addServiceObjects(en); });
        e.prefs().SetInt("ADD", 1);
        e.StartWith(0);
        test::advance(e, c.seconds - 0.05);
        EXPECT_EQ(e.scenes().activeSceneName(), "Start");
        test::advance(e, 0.1);
        EXPECT_EQ(e.scenes().activeSceneName(), "Main");
        EXPECT_EQ(e.trace().contains("ShowAdmobBannerRectangle"), c.splaash);
    }
}

// A level-style overlay with four panels.
struct Overlay {
    GameObject* root;
    LoadingScript* script;
    std::vector<GameObject*> panels;
};

Overlay makeOverlay(Engine& e) {
    Overlay o;
    o.root = &e.CreateObject("loading");
    o.root->SetActive(false);
    o.script = &o.root->add<LoadingScript>();
    for (int i = 0; i < 4; ++i) {
        GameObject& p = e.CreateObject("panel" + std::to_string(i), o.root);
        o.panels.push_back(&p);
        o.script->LoadingPanels.push_back(Ref<GameObject>(p));
        o.script->slider.push_back(Ref<Image>(p.add<Image>()));
        o.script->ProgressText.push_back(Ref<Text>(e.CreateObject("text", &p).add<Text>()));
    }
    return o;
}

TEST(LoadingOverlay, ShowsThePanelOfTheLastWriteAndItsBannerCalls) {
    EngineHost e;
    e.scenes().Register("L", [](Engine& en) { addServiceObjects(en); });
    e.StartWith(0);
    e.prefs().SetInt("ADD", 1);
    Overlay o = makeOverlay(e);
    AcrossScenes::Loading_Index = 2;
    o.root->SetActive(true);
    EXPECT_TRUE(o.panels[2]->activeSelf());
    EXPECT_FALSE(o.panels[0]->activeSelf());
    EXPECT_EQ(e.trace().count("ShowAdmobBannerRectangle"), 1);
    e.trace().clear();
    o.root->SetActive(false);  // index 2: the banners stay as they are
    EXPECT_FALSE(e.trace().contains("HideAdmobBannerRectangle"));
    AcrossScenes::Loading_Index = 0;
    o.root->SetActive(true);
    test::advance(e, 1.0);
    EXPECT_NEAR(o.script->slider[0]->fillAmount(), 0.1f, 0.01f);
    EXPECT_EQ(o.script->ProgressText[0]->text, "10%");
    e.trace().clear();
    o.root->SetActive(false);
    EXPECT_TRUE(e.trace().contains("HideAdmobBannerRectangle"));
    EXPECT_TRUE(e.trace().contains("HideBanner"));
    EXPECT_EQ(o.script->slider[0]->fillAmount(), 0.f);
    EXPECT_EQ(o.script->ProgressText[0]->text, "");
}

TEST(LoadingOverlay, TheIndexLivesForTheAppRunOnly) {
    {
        EngineHost e;
        AcrossScenes::Loading_Index = 3;
    }
    EngineHost e;
    EXPECT_EQ(AcrossScenes::Loading_Index.get(), 0);
}

}  // namespace
}  // namespace sl
