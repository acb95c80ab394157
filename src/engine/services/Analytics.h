#pragma once

#include "engine/services/AnalyticsService.h"

#include <memory>
#include <span>
#include <string_view>

namespace Engine {

// Sends analytics events to the installed service (the local log file unless the program or a
// test installs another), unless the player turned analytics off: the stored preference
// "_analyticsEnabled" (1 by default) is 0.
class Analytics {
public:
    static constexpr std::string_view enabledKey = "_analyticsEnabled";

    static void SendEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);

    static bool enabled();
    static void SetEnabled(bool enabled);

    static AnalyticsService& service();
    // Null goes back to the local log file (opened on next use).
    static void SetService(std::unique_ptr<AnalyticsService> service);
};

} // namespace Engine
