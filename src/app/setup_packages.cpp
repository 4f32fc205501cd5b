#include "app/setup_packages.h"

#include "app/automation/script_driver.h"
#include "platform/packages/packages.h"

namespace sl {
namespace {

using R = ScriptDriver::Result;

R adsCommand(ScriptDriver& d, const ScriptDriver::Line& l) {
    Packages& p = Packages::of(d.engine());
    const auto& w = l.words;
    // Word 0 is the command itself, so "ads finish" has two words and the action is word 1.
    if (w.size() == 2 && (w[1] == "finish" || w[1] == "skip" || w[1] == "close")) {
        if (!p.adOverlay().showing()) return R::fail("no ad is showing");
        if (w[1] == "finish")
            p.adOverlay().finish();
        else if (w[1] == "skip")
            p.adOverlay().skip();
        else
            p.adOverlay().close();
        return R::pass();
    }
    if (w.size() == 4 && (w[1] == "fill" || w[1] == "fail")) {
        auto source = parseAdSource(w[2]);
        if (!source)
            return R::fail(
                "unknown network \"" + w[2] +
                "\" (admob-interstitial, admob-rewarded, admob-banner, audience, vendor, vendor-rewarded)");
        if (w[1] == "fill") {
            if (w[3] != "yes" && w[3] != "no") return R::fail("ads fill NETWORK yes|no");
            p.fill().setFills(*source, w[3] == "yes");
            return R::pass();
        }
        char* end = nullptr;
        long n = std::strtol(w[3].c_str(), &end, 10);
        // strtol leaves end at the first character it did not take: "2" gives n = 2 and passes,
        // "2x" stops at the x and "-1" is below zero, so both fail.
        if (*end != 0 || n < 0) return R::fail("ads fail NETWORK N (N a count of loads)");
        p.fill().failNext(*source, static_cast<int>(n));
        return R::pass();
    }
    return R::fail("ads fill NETWORK yes|no | ads fail NETWORK N | ads finish | ads skip | ads close");
}

R storeCommand(ScriptDriver& d, const ScriptDriver::Line& l) {
    const auto& w = l.words;
    if (w.size() != 3 || w[1] != "next" || (w[2] != "buy" && w[2] != "cancel" && w[2] != "fail"))
        return R::fail("store next buy|cancel|fail");
    // The check above lets through only buy, cancel and fail, so the last branch can only mean
    // fail.
    StoreAnswer a =
        w[2] == "buy" ? StoreAnswer::Buy : (w[2] == "cancel" ? StoreAnswer::Cancel : StoreAnswer::Fail);
    Packages::of(d.engine()).store().setNextAnswer(a);
    return R::pass();
}

R gamesCommand(ScriptDriver& d, const ScriptDriver::Line& l) {
    const auto& w = l.words;
    if (w.size() == 3 && w[1] == "signin" && (w[2] == "accept" || w[2] == "decline")) {
        Packages::of(d.engine()).games().setSignInAnswer(w[2] == "accept");
        return R::pass();
    }
    if (w.size() == 3 && w[1] == "app" && (w[2] == "installed" || w[2] == "missing")) {
        // Whether an app is present is a fact of the device, so this goes to device() and not to
        // Packages.
        d.engine().device().setAppInstalled("com.google.android.play.games", w[2] == "installed");
        return R::pass();
    }
    return R::fail("games signin accept|decline | games app installed|missing");
}

}  // namespace

void installPackages(EngineHost& engine, const AppOptions&) {
    Packages::of(engine);
}

void addPackagesCommands(ScriptDriver& driver) {
    driver.addCommand("ads", adsCommand);
    driver.addCommand("store", storeCommand);
    driver.addCommand("games", gamesCommand);
}

}  // namespace sl
