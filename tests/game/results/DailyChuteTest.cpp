/*
 * Pins the date handling to fixed expected values, with no scene or saved state involved. One test
 * covers the hash that turns a date string into a seed, the other which strings count as dates,
 * stepping by days and the conversion to and from a number.
 */
#include "game/results/DailyChute.h"

#include <gtest/gtest.h>

namespace {

using Game::DailyChute;

TEST(DailyChute, TheSeedOfADayIsTheFnv1aHashOfItsDate) {
    // Worked out apart from the game, as another copy of it would.
    EXPECT_EQ(DailyChute::SeedOf("2026-05-01"), 1605626279u);
    EXPECT_EQ(DailyChute::SeedOf("1999-12-31"), 2017215234u);
    EXPECT_EQ(DailyChute::SeedOf("2024-02-29"), 1859561356u);
    EXPECT_NE(DailyChute::SeedOf("2026-05-02"), DailyChute::SeedOf("2026-05-01"));
}

TEST(DailyChute, DatesAreRealCalendarDaysAndCountOnAcrossMonthsAndYears) {
    for (const char* date : {"2026-05-01", "2024-02-29", "2000-02-29", "0001-01-01", "9999-12-31"}) {
        EXPECT_TRUE(DailyChute::IsDate(date)) << date;
    }
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 above has one.
    for (const char* date : {"2026-5-01", "2026-13-01", "2026-04-31", "2023-02-29", "1900-02-29", "0000-01-01",
                             "2026-05-01x", "2026/05/01", "+026-05-01", ""}) {
        EXPECT_FALSE(DailyChute::IsDate(date)) << date;
    }
    EXPECT_EQ(DailyChute::DaysAfter("2026-12-31", 1), "2027-01-01");
    EXPECT_EQ(DailyChute::DaysAfter("2024-02-28", 1), "2024-02-29");
    EXPECT_EQ(DailyChute::DaysAfter("2024-03-01", -1), "2024-02-29");
    EXPECT_EQ(DailyChute::DaysAfter("2026-01-01", 365), "2027-01-01");
    // The day after the last four-digit year has no valid form, so the result is empty.
    EXPECT_EQ(DailyChute::DaysAfter("9999-12-31", 1), "");
    EXPECT_EQ(DailyChute::DateNumber("2026-05-01"), 20260501);
    EXPECT_EQ(DailyChute::DateOfNumber(20260501), "2026-05-01");
    EXPECT_EQ(DailyChute::DateOfNumber(20260231), "");
}

} // namespace
