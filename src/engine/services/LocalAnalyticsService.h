#pragma once

#include "engine/services/AnalyticsService.h"

#include <string>

namespace Engine {

// The desktop's analytics: one JSON line per event appended to "analytics.jsonl" in the data
// folder, {"name": ..., "parameters": {...}, "time": "2026-12-23T14:50:24Z"}. The file holds whole
// lines only: a line torn by a kill or a full disk is dropped before the next event is added. A
// file that cannot be written costs one log line until a write succeeds again; the event is then
// lost, as with any analytics service that cannot be reached.
class LocalAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    void SendEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    // One event as its line, without the line end.
    static std::string EventLine(std::string_view name, std::span<const AnalyticsParameter> parameters,
                                 std::int64_t ticks);

private:
    bool _failing = false;
};

} // namespace Engine
