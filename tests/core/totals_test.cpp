/*
 * Pins the arithmetic behind stored running totals: sums are clamped between zero and the largest
 * int, and price text counts only if the whole of it is a non-negative int.
 */
#include "core/totals.h"

#include <gtest/gtest.h>

#include <limits>

namespace sl {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

TEST(Totals, AdditionsSaturateAndNoTotalGoesBelowZero) {
    struct Case {
        int total, amount, sum;
    };
    const Case cases[] = {
        {100, 50, 150},  {kMax - 3, 10, kMax}, {kMax, kMax, kMax},
        {kMax, 0, kMax}, {100, -200, 0},  // a spending step never leaves a negative balance
        {-40, 10, 0},                     // a damaged negative total heals on its next change
    };
    for (const Case& c : cases)
        EXPECT_EQ(totals::sum(c.total, c.amount), c.sum) << c.total << " + " << c.amount;

    // The stored total is one below the limit, so adding 3000 would overflow; the clamped value
    // must be both returned and written back.
    PrefsStore prefs;
    prefs.SetInt("earn", kMax - 1);
    EXPECT_EQ(totals::add(prefs, "earn", 3000), kMax);
    EXPECT_EQ(prefs.GetInt("earn"), kMax);
}

TEST(Totals, APriceIsAWholeNumberOfAtLeastZero) {
    EXPECT_EQ(totals::parsePrice("1500"), 1500);
    EXPECT_EQ(totals::parsePrice("0"), 0);
    for (const char* bad : {"", "12a", "-500", " 5", "99999999999"})
        EXPECT_FALSE(totals::parsePrice(bad).has_value()) << bad;
}

}  // namespace
}  // namespace sl
