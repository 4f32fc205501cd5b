#include "core/level_records.h"

#include <gtest/gtest.h>

#include "core/prefs_catalogue.h"

namespace sl {
namespace {

TEST(LevelRecords, AFinishKeepsTheMostStarsAndTheShortestTimeOfItsOwnMode) {
    struct Case {
        int storedStars;
        float storedTime;  // 0: never finished
        float time;
        int stars;
        int wantStars;
        float wantTime;
    };
    const Case cases[] = {
        {0, 0.f, 62.5f, 2, 2, 62.5f},  // first finish
        {2, 62.5f, 41.f, 3, 3, 41.f},  // better on both
        {3, 41.f, 70.f, 2, 3, 41.f},   // worse on both
        {1, 95.f, 9.f, 0, 1, 9.f},     // a finish under ten seconds earns no star but is the best time
    };
    for (const Case& c : cases) {
        PrefsStore p;
        if (c.storedTime > 0.f) {
            p.SetInt("BestStarsStunt7", c.storedStars);
            p.SetFloat("BestTimeStunt7", c.storedTime);
        }
        recordLevelFinish(p, true, 7, c.time, c.stars);
        LevelRecord r = levelRecord(p, true, 7);
        EXPECT_EQ(r.stars, c.wantStars) << c.time;
        EXPECT_FLOAT_EQ(r.bestTime, c.wantTime) << c.time;
        EXPECT_FALSE(levelRecord(p, false, 7).finished());
        for (const auto& [key, value] : p.entries()) EXPECT_EQ(catalogueType(key), p.typeOf(key)) << key;
    }
}

}  // namespace
}  // namespace sl
