#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

// The chute of the day: one per UTC day, the same for every player and every copy of the game.
// Its seed follows from the date alone:
//
//   seed = 32-bit FNV-1a of the date's ten ASCII characters "YYYY-MM-DD"
//          (start 2166136261; for each byte: xor it in, multiply by 16777619, modulo 2^32)
//
// so 2026-05-01 rides seed 1605626279. A run on it is seeded as `chute --seed` seeds its
// runs, and every run of a launch on the daily chute rides the same chute.
//
// The program sets the launch's day (the clock's, or the one it was asked for) and whether the
// launch starts on it; the idle screen's button switches between the daily chute and the
// launch's own, raising onChosen before it reloads the scene.
class DailyChute {
public:
    DailyChute() = delete;

    static std::uint32_t SeedOf(std::string_view date);
    // A real date of the Gregorian calendar written "YYYY-MM-DD" (years 1 to 9999).
    static bool IsDate(std::string_view text);
    // The date `days` days after a real date (a negative count goes back).
    static std::string DaysAfter(std::string_view date, int days);
    // "YYYY-MM-DD" as the number YYYYMMDD, and back; 0 and "" for what is not a date.
    static int DateNumber(std::string_view date);
    static std::string DateOfNumber(int number);

    // The day whose chute the launch offers, "YYYY-MM-DD" (today's, UTC, until the program sets one).
    static const std::string& day();
    // Whether the runs now ride the day's chute.
    static bool chosen() { return _chosen; }
    static void SetLaunch(std::string day, bool chosen) {
        _day = std::move(day);
        _chosen = chosen;
    }
    // Switches to the day's chute or back to the launch's own; the scene is to be reloaded after.
    static void Choose(bool daily);

    // Raised by Choose with the new choice.
    static inline Engine::Event<bool> onChosen;

private:
    static inline std::string _day;
    static inline bool _chosen = false;
};

} // namespace Game
