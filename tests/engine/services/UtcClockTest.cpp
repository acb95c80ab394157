/*
 * Checks the conversion of tick counts, which start at year one, to UTC text, and the clock that
 * supplies the current count. The clock's source is process-wide and can be replaced by a
 * function, so the test that does so restores the system clock at its end.
 */
#include "engine/services/UtcClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(UtcClock, CountsTicksFromTheFirstDayOfYearOne) {
    struct Case {
        std::int64_t ticks;
        const char* time;
    };
    // 2100 is no leap year, so the second after February 28 falls on March 1. One tick before 1970
    // must round down to 23:59:59, not up to midnight.
    const Case cases[] = {
        {0, "0001-01-01T00:00:00Z"},
        {Engine::UtcClock::unixEpochTicks, "1970-01-01T00:00:00Z"},
        // 2000-02-29 12:34:56, a leap day of a century divisible by 400.
        {Engine::UtcClock::FromUnixSeconds(951827696.0), "2000-02-29T12:34:56Z"},
        {Engine::UtcClock::FromUnixSeconds(4107542399.0), "2100-02-28T23:59:59Z"},
        {Engine::UtcClock::FromUnixSeconds(4107542400.0), "2100-03-01T00:00:00Z"},
        {Engine::UtcClock::unixEpochTicks - 1, "1969-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::UtcClock::TimeText(c.ticks), c.time) << c.ticks;
    }
    EXPECT_EQ(Engine::UtcClock::DateText(Engine::UtcClock::FromUnixSeconds(951827696.0)), "2000-02-29");
}

TEST(UtcClock, FollowsTheSystemClockUnlessReplaced) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::int64_t expected = Engine::UtcClock::FromUnixSeconds(static_cast<double>(seconds));
    // Allows five seconds, since expected is cut to whole seconds and the two clocks are read at
    // different moments.
    EXPECT_NEAR(static_cast<double>(Engine::UtcClock::NowTicks()), static_cast<double>(expected),
                5.0 * Engine::UtcClock::ticksPerSecond);

    Engine::UtcClock::SetSource([]() -> std::int64_t { return 42; });
    EXPECT_EQ(Engine::UtcClock::NowTicks(), 42);
    // Null brings the system clock back; without it, later code in this process would keep getting
    // 42.
    Engine::UtcClock::SetSource(nullptr);
    EXPECT_GT(Engine::UtcClock::NowTicks(), Engine::UtcClock::unixEpochTicks);
}

} // namespace
