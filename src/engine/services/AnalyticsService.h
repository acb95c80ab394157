#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One named value of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// Where analytics events go: a platform service on a device, a local log file on the desktop.
// Sending never fails for the caller; the result is the service's own business.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void SendEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

} // namespace Engine
