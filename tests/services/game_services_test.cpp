#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/engine/log.h"
#include "scenes/monetization_panels.h"
#include "scenes/ui_kit.h"
#include "services/gpg_enable.h"
#include "services/marketing_icon_script.h"
#include "services/marketing_script.h"
#include "services/openlink.h"
#include "services/service_fixture.h"
#include "support/file_faults.h"

namespace sl {
namespace {

using test::ServiceScene;

// The menu part that holds the sign-in button.
void signInScreen(Engine& e) {
    GameObject& canvas = kit::canvas(e, "Canvas");
    Button& b =
        kit::button(canvas, "SignIn", "Sign in", {Anchor::TopLeft, Vec2(120.f, -60.f), Vec2(200.f, 70.f)});
    b.onClick.add([] { GPGManager::Instance()->GPGSignIn(); });
    // This component is given the button so that it can hide it when the player is already signed
    // in.
    e.CreateObject("Gpgenable").add<Gpgenable>().signin = Ref<GameObject>(b.gameObject());
}

TEST(GameServices, ASignInIsRememberedAcrossLaunches) {
    // Declared outside the inner block, so the files outlive the first scene and the second launch
    // finds them.
    test::TempDir dir;
    {
        ServiceScene s(signInScreen, {}, dir.str());
        EXPECT_EQ(s.prefs().GetInt("GPGLoggedIn"), 0);
        ASSERT_TRUE(s.e().Find("SignIn"));
        ASSERT_TRUE(s.click("SignIn"));
        ASSERT_TRUE(s.packages().games().signInShowing());
        // Answers the prompt that is open at this moment with a refusal. The button must stay
        // usable, as it is pressed again below.
        s.packages().games().setSignInAnswer(false);
        EXPECT_EQ(s.prefs().GetInt("GPGLoggedIn"), 0) << "a declined sign-in writes nothing";
        ASSERT_TRUE(s.click("SignIn"));
        ASSERT_TRUE(s.click("SignInAccept"));
        EXPECT_EQ(s.prefs().GetInt("GPGLoggedIn"), 1);
        EXPECT_EQ(s.packages().games().gravity(), GameServices::kGravityBottom);
    }
    // The first scene has been destroyed by now, so anything known here was read back from the
    // directory.
    ServiceScene s(signInScreen, {}, dir.str());
    s.run(1.0);
    EXPECT_FALSE(s.e().Find("SignIn"));
    EXPECT_FALSE(s.packages().games().signInShowing());
    EXPECT_TRUE(s.packages().games().IsAuthenticated()) << "signed in again without a press";
    GameObject* popup = s.e().Find("GamesSignedIn");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->get<UIRect>()->anchor, Anchor::Bottom);
    s.run(3.0);
    // The greeting goes away by itself after a few seconds.
    EXPECT_FALSE(s.e().Find("GamesSignedIn"));
}

// The account as earlier versions wrote it (plain text) still signs the player in; a damaged one of
// either form is logged and kept aside, and the player signs in afresh.
TEST(GameServices, TheAccountFileIsCheckedAndAnOldOneStillLoads) {
    std::string framed;
    {
        test::TempDir dir;
        {
            ServiceScene s(signInScreen, {}, dir.str());
            ASSERT_TRUE(s.click("SignIn"));
            ASSERT_TRUE(s.click("SignInAccept"));
        }
        // Read after the scene has closed; the content serves as the sound sample from which
        // damaged ones are made.
        framed = test::readFile(dir.str() + "/games_account.dat");
        EXPECT_EQ(framed.rfind("STLACCNT", 0), 0u);
    }
    std::string flipped = framed;
    // Flips one bit near the end, so the length and the opening marker stay right and just a check
    // of the content can notice it.
    flipped[flipped.size() - 3] ^= 0x01;
    struct Case {
        std::string content;
        bool signsIn;
    };
    // The accepted files are an intact one and a plain-text one. The refused ones are a flipped
    // bit, a file cut short by four bytes, an unlocked line without its name, a misspelt keyword
    // and a wrong first line.
    const Case cases[] = {
        {framed, true},
        {"stuntline-games-account 1\nconsent\nunlocked stuntline_achievement_2\n", true},
        {flipped, false},
        {framed.substr(0, framed.size() - 4), false},
        {"stuntline-games-account 1\nconsent\nunlocked\n", false},
        {"stuntline-games-account 1\nconsnet\n", false},
        {"not an account\nconsent\n", false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // Written before the scene is built, so the service finds the file as if left by an
        // earlier launch.
        test::writeFile(dir.str() + "/games_account.dat", c.content);
        log::setCapture(true);
        ServiceScene s(signInScreen, {}, dir.str());
        s.packages().games().Activate();
        bool signedIn = false;
        // With a good account the callback reports success without a prompt. With a damaged one
        // the prompt opens and waits, so the flag stays false.
        s.packages().games().Authenticate([&](bool ok) { signedIn = ok; });
        s.run(0.5);
        // Taken before capturing is switched off, so the warning about the damaged file is in hand
        // for the checks below.
        std::string logged = log::takeCaptured();
        log::setCapture(false);
        EXPECT_EQ(signedIn, c.signsIn) << c.content;
        EXPECT_EQ(s.packages().games().signInShowing(), !c.signsIn) << c.content;
        if (c.signsIn) continue;
        EXPECT_NE(logged.find(dir.str() + "/games_account.dat"), std::string::npos) << logged;
        // The bytes set aside must equal the damaged input exactly, not a repaired form of it.
        EXPECT_EQ(test::readFile(dir.str() + "/games_account.dat.damaged"), c.content) << "kept aside";
    }
}

TEST(GameServices, WithoutTheGamesAppTheInstallOfferReplacesTheSignIn) {
    ServiceScene s(signInScreen);
    // Marks the player as already signed in, so the test shows that even then the missing app is
    // noticed first.
    s.prefs().SetInt("GPGLoggedIn", 1);
    s.e().device().setAppInstalled(GPGManager::kGamesApp, false);
    s.games().GPGSignIn();
    NativeDialog& dialog = s.packages().dialog();
    ASSERT_TRUE(dialog.showing());
    EXPECT_EQ(dialog.title(), "Install GPG App");
    EXPECT_EQ(dialog.message(),
              "Do you want to install Google Play Games to use Achievements and Leaderboard?");
    EXPECT_FALSE(s.packages().games().signInShowing());
    EXPECT_FALSE(s.e().suspended()) << "the game runs under a native dialog";
    ASSERT_TRUE(s.click("DialogYes"));
    EXPECT_FALSE(dialog.showing());
    EXPECT_TRUE(s.e().trace().contains("OpenURL(" + s.games().gamesAppStorePage + ")"));
    EXPECT_FALSE(s.packages().games().IsAuthenticated());
}

TEST(GameServices, AchievementsAndViewsNeedASignIn) {
    ServiceScene s;
    GPGManager& g = s.games();
    g.UnlockAchievment04();
    g.ShowAchievement();
    g.ShowLeaderboard();
    EXPECT_FALSE(s.packages().games().viewShowing());
    // Achievements are numbered from 1 and the list from 0, so number 4 is entry 3 and number 23
    // is entry 22.
    EXPECT_FALSE(s.packages().games().unlocked(g.AchievementIDs[3]));
    // The call reaches the trace although it unlocked nothing.
    EXPECT_TRUE(s.e().trace().contains("UnlockAchievment04"));

    // Here no prompt is open yet, so the answer is set in advance and the sign-in below completes
    // at once.
    s.packages().games().setSignInAnswer(true);
    g.GPGSignIn();
    g.UnlockAchievment04();
    g.UnlockAchievment23();
    g.UnlockAchievment(24);  // no such entry: nothing, and no fault
    EXPECT_TRUE(s.packages().games().unlocked(g.AchievementIDs[3]));
    EXPECT_TRUE(s.packages().games().unlocked(g.AchievementIDs[22]));
    EXPECT_FALSE(s.packages().games().unlocked(g.AchievementIDs[0]));

    g.ShowAchievement();
    ASSERT_TRUE(s.e().Find("GamesAchievements"));
    EXPECT_TRUE(s.e().suspended());
    // Rows are numbered from 1 like the achievements, so row 4 shows the one just unlocked and row
    // 1 one that is still locked.
    EXPECT_NE(s.e().Find("GamesAchievementsRow4")->get<Text>()->text.find("[unlocked]"), std::string::npos);
    EXPECT_NE(s.e().Find("GamesAchievementsRow1")->get<Text>()->text.find("[locked]"), std::string::npos);
    EXPECT_TRUE(s.e().Find("GamesAchievementsRow23"));
    ASSERT_TRUE(s.click("GamesClose"));
    EXPECT_FALSE(s.e().suspended());

    g.postScore(4200);
    g.ShowLeaderboard();
    EXPECT_EQ(s.packages().games().bestScore(g.LeaderboardID), 4200);
    EXPECT_TRUE(s.e().Find("GamesLeaderboard"));
}

TEST(Promotion, IconsAppearFromTheirReleaseDate) {
    struct Case {
        int d, m, y;
        bool shown;
    };
    // The device clock is set to 2026-06-15 12:00:00.
    for (Case c : {Case{15, 6, 2026, true}, Case{16, 6, 2026, false}, Case{1, 1, 2020, true},
                   Case{31, 6, 2026, false}}) {
        EngineConfig config;
        EngineHost e(config);
        e.device().setLocalNow(*DateTime::parse("2026-06-15 12:00:00"));
        e.scenes().Register("Menu", [c](Engine& en) {
            GameObject& icon = en.CreateObject("PromoIcon");
            icon.SetActive(false);
            MarketingScript& m = en.CreateObject("Marketing").add<MarketingScript>();
            m.marketingICONS = {Ref<GameObject>(icon)};
            m.Day = c.d;
            m.Month = c.m;
            m.Year = c.y;
        });
        e.StartWith(0);
        e.Frame(1.0 / 60);
        EXPECT_EQ(e.Find("PromoIcon") != nullptr, c.shown) << c.d << "." << c.m << "." << c.y;
    }
}

TEST(Promotion, IconScriptFollowsTheAdManagersGate) {
    // Two moments one second apart, on either side of the gate, so a shift of even a second in the
    // comparison fails.
    for (const char* now : {"2026-02-28 23:59:59", "2026-03-01 00:00:00"}) {
        ServiceScene s([now](Engine& e) {
            // Set while the scene is being built, before the script gets to read the clock.
            e.device().setLocalNow(*DateTime::parse(now));
            GameObject& icon = e.CreateObject("PromoIcon");
            icon.SetActive(false);
            e.CreateObject("MarketingIcons").add<MarketingIconScript>().marketingICONS = {
                Ref<GameObject>(icon)};
        });
        s.run(0.1);
        EXPECT_EQ(s.e().Find("PromoIcon") != nullptr, std::string(now) == "2026-03-01 00:00:00") << now;
    }
}

TEST(Promotion, LinksOpenTheirStorePages) {
    ServiceScene s([](Engine& e) {
        // The promo numbers start at 1, so OpenPromo2 uses the second entry; the third is left
        // blank to test a link without a page.
        e.CreateObject("Links").add<openlink>().storePages = {"https://a", "https://b", "", "https://d"};
    });
    openlink& links = *s.e().FindObjectOfType<openlink>();
    links.OpenPromo2();
    links.OpenPromo3();  // no page set: nothing opens
    links.OpenPromo4();
    EXPECT_TRUE(s.e().trace().contains("OpenURL(https://b)"));
    EXPECT_TRUE(s.e().trace().contains("OpenURL(https://d)"));
    // A blank page must be stopped before the call, not passed on as an empty address.
    EXPECT_EQ(s.e().trace().count("OpenURL()"), 0);
}

}  // namespace
}  // namespace sl
