/*
 * Checks the award, counter step, score and list position of each level against a table of
 * expected values, then the time limits of the grades and the treatment of level indices outside
 * the table. The functions under test are called with plain numbers, so no scene or engine is
 * involved.
 */
#include "gameplay/level_awards.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

struct AwardRow {
    int level;
    // Fractions are cut off and not rounded up. Level 15 has 125 x 16 x 0.65 = 1300 at grade 1,
    // yet grade 3 expects 3899, because the single-precision product falls just short of 3900.
    int award[3];  // at grades 1, 2, 3
    int step;
    float position;
};

// Levels 0..14 as tuned; 15..19 follow B = 125 x (L + 1) with M = 0.65 .. 0.61, in single precision.
const AwardRow kRows[] = {
    {0, {1000, 1000, 1000}, 10, 0.f},      {1, {400, 800, 1200}, 10, -178.f},
    {2, {525, 1050, 1575}, 18, -450.f},    {3, {550, 1100, 1650}, 20, -945.f},
    {4, {625, 1250, 1875}, 25, -1546.f},   {5, {675, 1350, 2025}, 30, -2204.f},
    {6, {700, 1400, 2100}, 35, -2795.f},   {7, {800, 1600, 2400}, 40, -3344.f},
    {8, {900, 1800, 2700}, 45, -3645.f},   {9, {1000, 2000, 3000}, 50, -4283.f},
    {10, {1031, 2062, 3093}, 50, -4725.f}, {11, {1050, 2100, 3150}, 50, -5147.f},
    {12, {1105, 2210, 3315}, 50, -5769.f}, {13, {1172, 2345, 3517}, 50, -6287.f},
    {14, {577, 1155, 1732}, 50, -6287.f},  {15, {1300, 2600, 3899}, 50, -6737.f},
    {16, {1360, 2720, 4080}, 50, -7187.f}, {17, {1417, 2835, 4252}, 50, -7637.f},
    {18, {1472, 2945, 4417}, 50, -8087.f}, {19, {1525, 3050, 4575}, 50, -8537.f},
};

TEST(LevelAwards, EveryLevelHasAwardStepScoreAndListPosition) {
    for (const AwardRow& r : kRows) {
        SCOPED_TRACE("level index " + std::to_string(r.level));
        for (int g = 1; g <= 3; ++g) EXPECT_EQ(level_awards::award(r.level, g), r.award[g - 1]);
        // Grade 0 earns nothing except on the first level, which pays 1000 whatever the grade.
        EXPECT_EQ(level_awards::award(r.level, 0), r.level == 0 ? 1000 : 0);
        EXPECT_GT(level_awards::countStep(r.level), 0);  // the counter always reaches its end
        EXPECT_EQ(level_awards::countStep(r.level), r.step);
        // At level index 4 and grade 3 this is 20 x 3 x 5 = 300.
        EXPECT_EQ(level_awards::score(r.level, 3), 20 * 3 * (r.level + 1));
        EXPECT_EQ(level_awards::score(r.level, 0), 0);
        EXPECT_FLOAT_EQ(level_awards::listPosition(r.level), r.position);
    }
}

// A faster run earns a higher grade, but anything under ten seconds gets grade 0. Exactly 10 s
// already counts as 3, exactly 50 s as 2 and exactly 90 s as 1, with no upper end.
TEST(LevelAwards, GradeBandsIncludeTheirLowerEdge) {
    const struct {
        float seconds;
        int grade;
    } cases[] = {{0.f, 0}, {9.99f, 0}, {10.f, 3}, {49.99f, 3}, {50.f, 2}, {89.99f, 2}, {90.f, 1}, {600.f, 1}};
    for (auto& c : cases) EXPECT_EQ(level_awards::grade(c.seconds), c.grade) << c.seconds << " s";
}

TEST(LevelAwards, IndicesOutsideTheTableUseTheNearestLevel) {
    // Index 25 is treated as 19 and -3 as 0, where every grade pays 1000.
    EXPECT_EQ(level_awards::award(25, 3), level_awards::award(19, 3));
    EXPECT_EQ(level_awards::award(-3, 2), 1000);
    EXPECT_EQ(level_awards::score(40, 1), level_awards::score(19, 1));
}

}  // namespace
}  // namespace sl
