#include "core/first_run.h"

#include <gtest/gtest.h>

#include "core/prefs_catalogue.h"

namespace sl {
namespace {

TEST(FirstRun, MainMenuWritesItsDefaultsOnAFreshStore) {
    PrefsStore p;
    first_run::mainMenuBasics(p);
    first_run::mainMenuQualityAndAds(p);
    first_run::mainMenuCarStand(p);
    EXPECT_EQ(p.GetFloat("Music"), 0.5f);
    EXPECT_EQ(p.GetFloat("Sound"), 1.0f);
    EXPECT_EQ(p.GetInt("Quality"), 1);
    EXPECT_EQ(p.GetInt("ADD"), 1);
    EXPECT_TRUE(p.HasKey("UnlockVehical10"));
    EXPECT_FALSE(p.HasKey("UnlockVehical0"));
    for (const char* k : {"Score", "earn", "TotalStars", "vehical", "MainMenu_Vehical"})
        EXPECT_TRUE(p.HasKey(k)) << k;
}

TEST(FirstRun, ASentinelThatExistsKeepsItsWholeGroupUntouched) {
    PrefsStore p;
    p.SetInt("Score", 50);  // "earn" missing: it stays missing and reads 0
    first_run::mainMenuBasics(p);
    EXPECT_EQ(p.GetInt("Score"), 50);
    EXPECT_FALSE(p.HasKey("earn"));
    EXPECT_FALSE(p.HasKey("TotalStars"));
}

TEST(FirstRun, AMissingSentinelRewritesItsGroup) {
    PrefsStore p;
    p.SetInt("Unlock", 5);  // "SelectedLevel" missing
    first_run::levelSelection(p);
    // The 5 stored above is lost: the writer looks only at the missing sentinel and does not merge
    // with existing values.
    EXPECT_EQ(p.GetInt("Unlock"), 0);
    EXPECT_EQ(p.GetInt("Unlock1"), 0);
    EXPECT_TRUE(p.HasKey("SelectedLevel1"));
    EXPECT_EQ(p.typeOf("ContainerPos1"), PrefsStore::Type::Float);
}

TEST(FirstRun, LevelScreenAndFreeRoamBlocks) {
    PrefsStore level;
    first_run::levelScreen(level);
    EXPECT_EQ(level.GetInt("LikePanel"), 1);
    EXPECT_EQ(level.GetInt("Next"), 1);
    EXPECT_TRUE(level.HasKey("CivicUnlock"));
    // A second store keeps keys from the level screen from hiding what free roam itself writes or
    // leaves out.
    PrefsStore roam;
    first_run::freeRoam(roam);
    EXPECT_TRUE(roam.HasKey("CarControl"));
    EXPECT_FALSE(roam.HasKey("CivicUnlock"));
}

TEST(FirstRun, UpgradeLevelsAreGuardedBySpeedLevel0Alone) {
    PrefsStore p;
    // This key guards the upgrade values, not the levels, so its presence must not stop the level
    // keys from being written.
    p.SetInt("speed0", 130);
    first_run::upgradeLevels(p);
    EXPECT_EQ(p.GetInt("StrLevel9"), 0);
    EXPECT_EQ(p.GetInt("speed0"), 130);
    // The first call created SpeedLevel0, so the second must neither reset this 2 nor restore the
    // key deleted below.
    p.SetInt("SpeedLevel3", 2);
    p.DeleteKey("NitroLevel4");
    first_run::upgradeLevels(p);
    EXPECT_EQ(p.GetInt("SpeedLevel3"), 2);
    EXPECT_FALSE(p.HasKey("NitroLevel4"));
}

TEST(Catalogue, EveryBlockWritesItsKeysWithTheirCataloguedType) {
    PrefsStore p;
    first_run::mainMenuBasics(p);
    first_run::mainMenuQualityAndAds(p);
    first_run::mainMenuCarStand(p);
    first_run::levelSelection(p);
    first_run::levelScreen(p);
    first_run::gameServices(p);
    first_run::upgradeLevels(p);
    // Walks the keys actually stored, so a new default without a catalogue entry, or with another
    // type, fails here.
    for (const auto& [key, value] : p.entries()) {
        auto type = catalogueType(key);
        // Must stop the test when the type is missing, because the next line dereferences it.
        ASSERT_TRUE(type) << key;
        EXPECT_EQ(*type, *p.typeOf(key)) << key;
    }
    // A step counter key repeats the car digit: 33 is car 3, while 34 mixes two digits and is
    // unknown.
    EXPECT_EQ(catalogueType("speedCount33"), PrefsStore::Type::Int);
    EXPECT_FALSE(catalogueType("speedCount34"));
    EXPECT_EQ(catalogueType("steering4"), PrefsStore::Type::Float);
    EXPECT_EQ(catalogueType("CarColor7"), PrefsStore::Type::String);
    EXPECT_FALSE(catalogueType("UnlockVehical11"));
}

}  // namespace
}  // namespace sl
