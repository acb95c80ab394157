/*
 * Does the calendar work behind the daily chute and holds the launch's day and choice. Date text
 * is turned into numbers by Parse and back by Text, and what is not a real date comes out as
 * false, 0 or an empty string. SeedOf is the exception: it hashes whatever characters it is given
 * without checking them.
 */
#include "game/results/DailyChute.h"

#include "engine/services/UtcClock.h"

#include <charconv>
#include <cstdio>

namespace Game {
namespace {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table starts at January, so `month` must already be 1 to 12; February 2024 gives 29,
    // February 2100 gives 28.
    return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

bool Digits(std::string_view text, int& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size();
}

bool Parse(std::string_view text, Date& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    // from_chars accepts a leading minus sign, so without this check "-001" would pass as a year.
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    if (!Digits(text.substr(0, 4), date.year) || !Digits(text.substr(5, 2), date.month) ||
        !Digits(text.substr(8, 2), date.day)) {
        return false;
    }
    // The month's range is tested before DaysInMonth uses it as an index.
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

std::string Text(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

} // namespace

std::uint32_t DailyChute::SeedOf(std::string_view date) {
    std::uint32_t hash = 2166136261u;
    for (const char c : date) {
        // Where char is signed, a byte above 127 would otherwise be sign-extended and disturb the
        // hash's upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

bool DailyChute::IsDate(std::string_view text) {
    Date date;
    return Parse(text, date);
}

std::string DailyChute::DaysAfter(std::string_view text, int days) {
    Date date;
    if (!Parse(text, date)) {
        return {};
    }
    for (; days > 0; --days) {
        if (++date.day > DaysInMonth(date.year, date.month)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
    for (; days < 0; ++days) {
        if (--date.day < 1) {
            if (--date.month < 1) {
                date.month = 12;
                --date.year;
            }
            // Taken after the month has moved, so a day back from 2024-03-01 lands on 2024-02-29.
            date.day = DaysInMonth(date.year, date.month);
        }
    }
    return date.year >= 1 && date.year <= 9999 ? Text(date) : std::string();
}

int DailyChute::DateNumber(std::string_view text) {
    Date date;
    return Parse(text, date) ? date.year * 10000 + date.month * 100 + date.day : 0;
}

std::string DailyChute::DateOfNumber(int number) {
    if (number <= 0) {
        return {};
    }
    // 20260501 splits into 2026, 5 and 1; 20260230 splits just as well, so the text must still
    // pass IsDate.
    const std::string text = Text({number / 10000, number / 100 % 100, number % 100});
    return IsDate(text) ? text : std::string();
}

const std::string& DailyChute::day() {
    if (_day.empty()) {
        // Kept once read, so a launch that runs past midnight stays on the same day.
        _day = Engine::UtcClock::DateText(Engine::UtcClock::NowTicks());
    }
    return _day;
}

void DailyChute::Choose(bool daily) {
    // Set before the event is raised, so a listener that asks chosen() gets the new choice.
    _chosen = daily;
    onChosen.Raise(daily);
}

} // namespace Game
