// The speedometer and the upgrade panel tell one story: at the top speed a car is given, the readout
// shows the middle of the panel's top-speed range for the car at its step.
#include "upgrades/speed_readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/level_screen_fixture.h"
#include "upgrades/upgrade_preference_setter.h"
#include "upgrades/upgrade_tables.h"

namespace sl {
namespace {

TEST(SpeedReadout, TheTopSpeedReadsTheMiddleOfThePanelsRange) {
    struct Case {
        const char* what;
        int car, step, topSpeed;
        const char* storedText;
        float readsAtTop;
    };
    const Case cases[] = {
        {"start car", 0, 0, 100, "200 - 210", 205.f},
        {"start car, two steps up", 0, 2, 120, "215 - 220", 217.5f},
        {"fully upgraded, the text says so", 0, 4, 140, "UPGRADED", 235.f},
        {"the last upgrade car", 9, 0, 120, "320 - 330", 325.f},
        {"a garage car past it drives with its values", 12, 0, 120, "320 - 330", 325.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsStore p;
        writeUpgradeDefaults(p);
        int keys = upgradeCarIndex(c.car);
        p.SetInt(upgradeValueKey(UpgradeStat::Speed, keys), c.topSpeed);
        p.SetInt(upgradeCountKey(UpgradeStat::Speed, keys), c.step);
        p.SetString(upgradeTextKey(UpgradeStat::Speed, keys), c.storedText);
        EXPECT_FLOAT_EQ(c.topSpeed * speedReadoutScale(p, c.car), c.readsAtTop);
    }
    EXPECT_FLOAT_EQ(speedReadoutScale(PrefsStore{}, 0), 1.f);  // nothing stored: the controller's own
}

TEST(SpeedReadout, RangeTexts) {
    EXPECT_FLOAT_EQ(rangeMiddle("200 - 210"), 205.f);
    EXPECT_FLOAT_EQ(rangeMiddle("21.5 - 22.5"), 22.f);
    EXPECT_FLOAT_EQ(rangeMiddle("UPGRADED"), 0.f);
    EXPECT_FLOAT_EQ(rangeMiddle("200"), 0.f);
    EXPECT_FLOAT_EQ(rangeMiddle(""), 0.f);
}

// Driven flat out, the start car's speedometer settles inside the range its upgrade panel gives.
TEST(SpeedReadout, TheStartCarFlatOutReadsWithinItsPanelsRange) {
    test::LevelScreen s;
    ASSERT_EQ(std::string(upgradeSteps(UpgradeStat::Speed, 0).startText), "200 - 210");  // what it shows
    s.run(3.5);
    s.e().input().setScriptControl(DrivingControl::Throttle, true);
    s.run(20.0);
    int shown = std::stoi(s.e().Find("SpeedText")->get<Text>()->text);
    EXPECT_GE(shown, 200);
    EXPECT_LE(shown, 210);
    EXPECT_NEAR(shown, std::fabs(s.vehicle().speedKmh()) * 2.05f, 1.f);
}

}  // namespace
}  // namespace sl
