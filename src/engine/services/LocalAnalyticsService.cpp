/*
 * Turns an event into one line of JSON and appends it to a file in the data folder. SendEvent
 * takes the current time, has EventLine build the text and hands its bytes, with a line end, to
 * the data folder's file system. The outcome stays in _failing, which decides whether the next
 * failure is logged.
 */
#include "engine/services/LocalAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/services/UtcClock.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Engine {

std::string LocalAnalyticsService::EventLine(std::string_view name, std::span<const AnalyticsParameter> parameters,
                                             std::int64_t ticks) {
    nlohmann::json values = nlohmann::json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, double>) {
                    // JSON has no NaN or infinity.
                    values[parameter.name] = std::isfinite(value) ? nlohmann::json(value) : nlohmann::json();
                } else {
                    // The JSON type follows the type held by the variant. A name given twice keeps
                    // its last value.
                    values[parameter.name] = value;
                }
            },
            parameter.value);
    }
    const nlohmann::json line = {{"name", std::string(name)}, {"parameters", values}, {"time", UtcClock::TimeText(ticks)}};
    // By default dump throws on invalid UTF-8; here the bad bytes become U+FFFD. The indent of -1
    // keeps the object on one line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalyticsService::SendEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    const std::string line = EventLine(name, parameters, UtcClock::NowTicks()) + "\n";
    std::string error;
    bool written = false;
    if (!DataFolder::Ready()) {
        error = "the data folder cannot be used";
    } else {
        written = DataFolder::files().AppendLine(
            DataFolder::PathOf(fileName),
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), error);
    }
    // A data folder that cannot be used said so once already.
    if (!written && !_failing && DataFolder::Ready()) {
        Log::Error("Analytics event " + std::string(name) + " could not be recorded (" + error + ")");
    }
    // A success clears it and so allows the next log line: of fail, fail, success, fail, the first
    // and the last failure are logged.
    _failing = !written;
}

} // namespace Engine
