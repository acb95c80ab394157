#pragma once

#include <cstdint>

namespace Utilities {

// A moment as a tick count: 100-nanosecond intervals since 0001-01-01 00:00:00, with no time
// zone attached.
struct DateTime {
    std::int64_t ticks = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace Utilities
