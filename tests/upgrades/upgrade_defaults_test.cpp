#include <gtest/gtest.h>

#include "core/prefs_catalogue.h"
#include "platform/engine/engine_host.h"
#include "upgrades/upgrade_preference_setter.h"
#include "upgrades/upgrade_tables.h"

namespace sl {
namespace {

TEST(UpgradeDefaults, AFreshStoreGetsTheStartColumns) {
    PrefsStore p;
    writeUpgradeDefaults(p);
    // 4 stats x 10 cars x 5 keys each: value, text, price, bar and counter.
    EXPECT_EQ(p.entries().size(), 200u);
    EXPECT_EQ(p.GetInt("speed0"), 100);
    EXPECT_EQ(p.GetInt("Nitro9"), 200);
    EXPECT_EQ(p.GetInt("accel4"), 22000);
    EXPECT_EQ(p.typeOf("steering9"), PrefsStore::Type::Float);
    EXPECT_FLOAT_EQ(p.GetFloat("steering9"), 40.f);
    EXPECT_EQ(p.GetString("speedText0"), "200 - 210");
    EXPECT_EQ(p.GetString("accelText9"), "10.5 - 11.5");
    EXPECT_EQ(p.GetInt("steeringCoins9"), 1000);
    EXPECT_EQ(p.GetInt("nitroCoins6"), 1500);
    EXPECT_FLOAT_EQ(p.GetFloat("StrFillBar9"), 0.63f);
    EXPECT_FLOAT_EQ(p.GetFloat("SpeedFillBar0"), 0.25f);
    for (UpgradeStat stat : kUpgradeStats)
        for (int c = 0; c < kUpgradeCars; ++c) {
            // Presence is checked apart from the value, so a missing counter cannot pass by
            // reading as 0.
            EXPECT_TRUE(p.HasKey(upgradeCountKey(stat, c))) << upgradeCountKey(stat, c);
            EXPECT_EQ(p.GetInt(upgradeCountKey(stat, c)), 0);
        }
    // Each written key must be in the catalogue with the very type it is stored as.
    for (const auto& [key, value] : p.entries()) EXPECT_EQ(catalogueType(key), p.typeOf(key)) << key;
}

TEST(UpgradeDefaults, Speed0AloneGuardsEveryKey) {
    PrefsStore p;
    writeUpgradeDefaults(p);
    p.SetInt("speed0", 110);
    // With speed0 present the second call writes nothing: 110 is not reset to 100, and the deleted
    // key is not restored.
    p.DeleteKey("accel5");
    writeUpgradeDefaults(p);
    EXPECT_EQ(p.GetInt("speed0"), 110);
    EXPECT_FALSE(p.HasKey("accel5"));
}

TEST(UpgradeDefaults, TheSetterComponentWritesWhenItStarts) {
    EngineHost e;
    auto& o = e.CreateObject("setter");
    o.add<UpgardePrefrenceSetter_Zell>();
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(e.prefs().GetInt("speed3"), 110);
    EXPECT_FLOAT_EQ(e.prefs().GetFloat("steering3"), 34.f);
    EXPECT_EQ(e.prefs().GetInt("accel3"), 21000);
}

TEST(UpgradeTables, ButtonNamesAndKeysAreExact) {
    EXPECT_EQ(upgradeStatForButton("accelarator"), UpgradeStat::Accel);
    EXPECT_EQ(upgradeStatForButton("steering"), UpgradeStat::Steering);
    // The match is exact: case, a trailing space or the shorter key name "accel" each make it
    // fail.
    for (const char* other : {"Speed", "accel", "", "speed "})
        EXPECT_FALSE(upgradeStatForButton(other)) << other;
    // The counter key carries the car number twice, so car 7 gives 77; the value and bar keys
    // carry it once.
    EXPECT_EQ(upgradeCountKey(UpgradeStat::Speed, 7), "speedCount77");
    EXPECT_EQ(upgradeValueKey(UpgradeStat::Nitro, 2), "Nitro2");
    EXPECT_EQ(upgradeBarKey(UpgradeStat::Steering, 4), "StrFillBar4");
}

}  // namespace
}  // namespace sl
