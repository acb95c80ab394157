#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace Testing {

// Collects every line logged (any level) while it lives, in place of the usual sink.
class LogCapture {
public:
    LogCapture() : _previous(Engine::Log::SetSink(&Collect)) { Lines().clear(); }
    ~LogCapture() { Engine::Log::SetSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return Lines(); }

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Collect(Engine::Log::Level, std::string_view message) { Lines().emplace_back(message); }

    Engine::Log::Sink _previous;
};

} // namespace Testing
