/*
 * Supplies the current tick count through a replaceable function pointer and formats tick counts
 * as UTC text. TimeText and DateText share ToCivil, which finds the date by integer arithmetic
 * alone, without the C library's time zone or calendar functions.
 */
#include "engine/services/UtcClock.h"

#include <chrono>
#include <cstdio>

namespace Engine {
namespace {

std::int64_t SystemTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto hundredNanoseconds =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, UtcClock::ticksPerSecond>>>(
            sinceEpoch);
    return UtcClock::unixEpochTicks + hundredNanoseconds.count();
}

UtcClock::Source source = &SystemTicks;

struct CivilTime {
    long long year;
    unsigned month, day, hour, minute, second;
};

// Days since 0001-01-01 to a proleptic Gregorian date (the ticks' calendar), by whole
// 400-year eras so that every tick count, even a negative one, has a date.
CivilTime ToCivil(std::int64_t ticks) {
    std::int64_t seconds = ticks / UtcClock::ticksPerSecond;
    // Division truncates toward zero, so a negative remainder needs one step down: tick -1 belongs
    // to second -1, which is 23:59:59 on the day before 0001-01-01, not to second 0.
    if (ticks % UtcClock::ticksPerSecond < 0) {
        --seconds;
    }
    std::int64_t days = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Shift to days since 0000-03-01, so leap days end each year.
    const std::int64_t z = days + 306;
    // An era is 146097 days. Taking off 146096 first rounds negative values down: z = -1 gives era
    // -1 and dayOfEra 146096, its last day.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Removes the leap days passed so far, so that dividing by 365 is exact. Day 1460 is the leap
    // day ending year 3: 1460 - 1 = 1459, and 1459 / 365 = 3.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months counted from March repeat in runs of five that last 153 days. Day 31 gives (155 + 2)
    // / 153 = 1, April, and the next line makes it day 1.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilTime civil{};
    civil.day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Shifted months 10 and 11 are January and February, which belong to the following calendar
    // year. Tick 0 has z = 306, shifted month 10 and year 0, and so becomes 0001-01-01.
    civil.month = static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    civil.year = yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0);
    civil.hour = static_cast<unsigned>(secondOfDay / 3600);
    civil.minute = static_cast<unsigned>(secondOfDay / 60 % 60);
    civil.second = static_cast<unsigned>(secondOfDay % 60);
    return civil;
}

} // namespace

std::string UtcClock::TimeText(std::int64_t ticks) {
    const CivilTime t = ToCivil(ticks);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02u:%02u:%02uZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::string UtcClock::DateText(std::int64_t ticks) {
    const CivilTime t = ToCivil(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", t.year, t.month, t.day);
    return text;
}

std::int64_t UtcClock::NowTicks() {
    return source();
}

void UtcClock::SetSource(Source replacement) {
    source = replacement != nullptr ? replacement : &SystemTicks;
}

} // namespace Engine
