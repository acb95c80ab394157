#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// The UTC wall clock in ticks: 100-nanosecond intervals since 0001-01-01 00:00:00, the unit the
// save file stores its time in.
class UtcClock {
public:
    using Source = std::int64_t (*)();

    static constexpr std::int64_t ticksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;

    static std::int64_t NowTicks();
    // Replaces the clock (a replayed run or a test fixes the time); null restores the system's.
    static void SetSource(Source source);

    // "2026-12-23T14:50:24Z" and "2026-12-23": the UTC time and day of a tick count.
    static std::string TimeText(std::int64_t ticks);
    static std::string DateText(std::int64_t ticks);

    static std::int64_t FromUnixSeconds(double seconds) {
        return unixEpochTicks + static_cast<std::int64_t>(seconds * static_cast<double>(ticksPerSecond));
    }
};

} // namespace Engine
