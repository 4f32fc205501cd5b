#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "menus/menu_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/date_time.h"
#include "platform/packages/packages.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace sl::test {
namespace {

TEST(MainMenu, FirstOpeningWritesTheDefaultsAndShowsNoBanner) {
    Game g("Splash");
    g.e().scenes().LoadScene("Main");
    g.run(0.1);
    PrefsStore& p = g.prefs();
    EXPECT_EQ(p.GetInt("Quality"), 1);
    EXPECT_EQ(p.GetInt("ADD"), 1);
    EXPECT_FLOAT_EQ(p.GetFloat("Music"), 0.5f);
    EXPECT_FLOAT_EQ(p.GetFloat("Sound"), 1.0f);
    for (const char* k : {"earn", "Score", "TotalStars", "vehical"}) EXPECT_EQ(p.GetInt(k), 0) << k;
    // Stored quality 1 is the middle step and maps to engine level 3.
    EXPECT_EQ(g.e().renderSettings().qualityLevel, 3);
    // Find passes over objects inside an inactive parent, while the object's own flag, read on the
    // next line, is still on.
    EXPECT_TRUE(g.e().Find("QualityMedium") == nullptr);  // inside the closed settings panel
    EXPECT_TRUE(g.e().FindIncludingInactive("QualityMedium")->activeSelf());
    EXPECT_FALSE(g.e().FindIncludingInactive("QualityLow")->activeSelf());
    // ADD is already 1 by now, but it was written during this same opening, and no banner is
    // requested yet.
    EXPECT_EQ(g.e().trace().count("ShowBanner"), 0);
    EXPECT_EQ(MainMenuController_Zell::instance->_musicSlider->value(), 0.5f);
    ASSERT_TRUE(MainMenuController_Zell::instance->instantiatedCar);
    EXPECT_TRUE(g.e().FindIncludingInactive("CarsNames0")->activeSelf());
    EXPECT_EQ(p.GetString("CarColor0").size(), 7u);
}

TEST(MainMenu, SecondOpeningShowsTheBannerOnceAdsAreOn) {
    MainMenu m([](PrefsStore& p) { p.SetInt("ADD", 1); });
    EXPECT_GE(m.traced("HideBanner02"), 1);
    EXPECT_GE(m.traced("ShowBanner"), 1);
}

TEST(MainMenu, RouterNamesOpenAndCloseTheirPanels) {
    MainMenu m;
    struct Case {
        const char* press;
        const char* panel;
        bool shown;
    };
    // The rows run in order on one menu, so each closing press relies on the row before it having
    // opened the panel. Back appears twice and must close whichever of the two coin panels is
    // open.
    const Case cases[] = {
        {"Setting", "_settingPanel", true},    {"SettingExit", "_settingPanel", false},
        {"Exit", "_exitPanel", true},          {"No", "_exitPanel", false},
        {"FreeCoins", "freeCoinsPanel", true}, {"Back", "freeCoinsPanel", false},
        {"BuyCoins", "buyCoinsPanel", true},   {"Back", "buyCoinsPanel", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m.click(c.press)) << c.press;
        EXPECT_EQ(m.active(c.panel), c.shown) << c.press;
    }
}

TEST(MainMenu, AnUnknownRouterNameDoesNothing) {
    MainMenu m;
    // Names are matched exactly: "play" differs from "Play" in case, and "Settings" has one letter
    // more than "Setting".
    GameObject& stray = m.e().CreateObject("play");
    Button& b = stray.add<Button>();
    // Counted after the stray button is created, so any difference later comes from the presses.
    size_t objects = m.e().liveObjectCount();
    auto before = m.prefs().entries();
    m.menu().ButtonClick(b);
    stray.setName("Settings");
    m.menu().ButtonClick(b);
    EXPECT_EQ(m.prefs().entries(), before);
    EXPECT_EQ(m.e().liveObjectCount(), objects);
    EXPECT_TRUE(m.active("MainBg"));
    EXPECT_FALSE(m.active("_settingPanel"));
    EXPECT_FALSE(m.active("CarBg"));
}

TEST(MainMenu, YesQuits) {
    MainMenu m;
    ASSERT_TRUE(m.click("Exit"));
    ASSERT_TRUE(m.click("Yes"));
    // Quitting is recorded in the trace, so the test can go on and check it.
    EXPECT_EQ(m.traced("Quit"), 1);
}

TEST(MainMenu, PromotionIconsWaitForTheirReleaseDateThenCycleAndOpenTheirPages) {
    // The two times are one second apart, on either side of the release moment, so the boundary
    // itself counts as released.
    for (const char* now : {"2026-02-28 23:59:59", "2026-03-01 00:00:00"}) {
        const bool released = std::string(now) != "2026-02-28 23:59:59";
        Game g("Splash");
        // The clock is set before Main is loaded, because the icons are checked right after the
        // menu opens.
        g.e().device().setLocalNow(*DateTime::parse(now));
        g.e().scenes().LoadScene("Main");
        g.run(0.1);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(g.e().Find("PromoGame" + std::to_string(i)) != nullptr, released) << now << " " << i;
        EXPECT_EQ(g.e().Find("MoreGames") != nullptr, released) << now;
        // Before the release the icons cannot be found, so there is nothing to press or sample.
        if (!released) continue;

        ASSERT_TRUE(g.click("PromoGame3"));
        EXPECT_EQ(g.e().trace().count(
                      "OpenURL(https://play.google.com/store/apps/details?id=com.stuntline.parking)"),
                  1);
        // The first two icons cycle through their own pictures: 7 and 4 different ones.
        std::set<std::string> seen[2];
        // 60 samples 2.2 s apart give both icons time to show their full sets. The exact sizes
        // also rule out a foreign picture slipping in.
        for (int step = 0; step < 60; ++step) {
            for (int k = 0; k < 2; ++k)
                seen[k].insert(g.e().Find("PromoGame" + std::to_string(k + 1))->get<Image>()->sprite);
            g.run(2.2);
        }
        EXPECT_EQ(seen[0].size(), 7u);
        EXPECT_EQ(seen[1].size(), 4u);
        EXPECT_TRUE(seen[1].count("promo_train") && !seen[1].count("promo_bike"));
    }
}

TEST(MainMenu, ACoinPackRefreshesTheTopBarSaysPurchaseCompleteAndStopsAtTheLimit) {
    const int max = std::numeric_limits<int>::max();
    MainMenu m([&](PrefsStore& p) {
        p.SetInt("Score", 0);
        // Only 100 coins fit below the largest int. The purchase must stop at that limit, since a
        // plain addition beyond it would overflow a signed int, which is undefined behaviour in
        // C++.
        p.SetInt("earn", max - 100);
    });
    ASSERT_TRUE(m.click("BuyCoins"));
    Packages::of(m.e()).store().setNextAnswer(StoreAnswer::Buy);
    ASSERT_TRUE(m.click("buyCoin_1"));
    m.run(0.1);
    EXPECT_EQ(m.prefs().GetInt("earn"), max);
    EXPECT_EQ(m.text("coinsText"), std::to_string(max));
    EXPECT_TRUE(m.active("donepanel"));
    m.run(2.0);
    EXPECT_FALSE(m.active("donepanel"));
}

TEST(MainMenu, QualityArrowsStepAndStopAtBothEnds) {
    struct Case {
        int stored;
        bool up;
        int storedAfter;
        int engineLevel;  // 0: unchanged
        const char* indicator;
    };
    // Stored steps 0, 1 and 2 map to engine levels 1, 3 and 5. Stepping up from 2 or down from 0
    // changes nothing, so those rows have no indicator to check.
    const Case cases[] = {
        {0, true, 1, 3, "QualityMedium"},  {1, true, 2, 5, "QualityHigh"}, {2, true, 2, 0, nullptr},
        {2, false, 1, 3, "QualityMedium"}, {1, false, 0, 1, "QualityLow"}, {0, false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        MainMenu m([&](PrefsStore& p) { p.SetInt("Quality", c.stored); });
        // 99 is a marker that none of the steps uses, so finding it afterwards proves that the
        // engine level was not written at all.
        m.e().renderSettings().qualityLevel = 99;
        c.up ? m.menu().quality() : m.menu().quality1();
        EXPECT_EQ(m.prefs().GetInt("Quality"), c.storedAfter) << c.stored << c.up;
        EXPECT_EQ(m.e().renderSettings().qualityLevel, c.engineLevel ? c.engineLevel : 99)
            << c.stored << c.up;
        if (!c.indicator) continue;
        // Exactly one of the three indicators may be on, so the other two are checked as well.
        for (const char* name : {"QualityLow", "QualityMedium", "QualityHigh"}) {
            EXPECT_EQ(m.e().FindIncludingInactive(name)->activeSelf(), std::string(name) == c.indicator)
                << name;
        }
    }
}

TEST(MainMenu, SlidersStoreTheVolumes) {
    MainMenu m;
    // A slider change reaches both the store and the playing source at once, with no frame run in
    // between.
    m.menu()._musicSlider->setValue(0.2f);
    m.menu()._SoundSlider->setValue(0.7f);
    EXPECT_FLOAT_EQ(m.prefs().GetFloat("Music"), 0.2f);
    EXPECT_FLOAT_EQ(m.prefs().GetFloat("Sound"), 0.7f);
    EXPECT_FLOAT_EQ(m.menu().music->get<AudioSource>()->volume, 0.2f);
    EXPECT_FLOAT_EQ(m.menu().sound->get<AudioSource>()->volume, 0.7f);
}

TEST(MainMenu, ExactlyOneMusicObjectHoweverOftenTheMenuOpens) {
    MainMenu m;
    // Counts by name and skips objects that are no longer alive but may still be in the engine's
    // list.
    auto musicCount = [&] {
        int n = 0;
        for (auto& o : m.e().objects())
            if (o->alive() && o->name() == "music") ++n;
        return n;
    };
    m.e().scenes().LoadScene("modeselection_Zell");
    m.run(0.1);
    EXPECT_EQ(musicCount(), 1);  // the music plays on through mode selection
    ASSERT_TRUE(m.click("back"));
    m.run(0.1);
    EXPECT_EQ(musicCount(), 1);
    // A screen that returns without destroying the music first still leaves one.
    m.e().scenes().LoadScene("LevelSelction");
    m.run(0.1);
    m.e().scenes().LoadScene("Main");
    m.run(0.1);
    EXPECT_EQ(musicCount(), 1);
    // The new controller must also hold the music that is left, since its volume sliders act on
    // that object.
    EXPECT_TRUE(MainMenuController_Zell::instance->music);
}

// The menu's music plays on through the screens after it and goes as soon as one of them returns.
TEST(MainMenu, AScreenReturningToTheMenuDestroysTheMusicThatPlayedOn) {
    MainMenu m;
    Ref<GameObject> played = MainMenuController_Zell::instance->music;
    m.e().scenes().LoadScene("modeselection_Zell");
    m.run(0.1);
    ASSERT_TRUE(played);
    ASSERT_TRUE(m.click("back"));
    EXPECT_FALSE(played);
    m.run(0.1);
    EXPECT_TRUE(MainMenuController_Zell::instance->music);
}

TEST(MainMenu, TheShownCarSlidesOntoTheStandAndTurns) {
    MainMenu m;
    GameObject& car = *m.menu().instantiatedCar;
    Vec3 stand = m.menu().CarParent->transform().position();
    EXPECT_GT(glm::length(car.transform().position() - stand), 1.f);
    // Position and rotation are copied before time runs. The stand turns without moving, so its
    // old position is still the target the car has to reach, while the old rotation must no longer
    // match.
    Quat turn = m.menu().CarParent->transform().rotation();
    m.run(3.0);
    EXPECT_LT(glm::length(car.transform().position() - stand), 1e-3f);
    EXPECT_FALSE(m.menu().CarParent->transform().rotation() == turn);
}

}  // namespace
}  // namespace sl::test
