#pragma once

#include <string_view>

namespace Engine::Log {

enum class Level { Info, Warning, Error };

// Receives every message; the default sink writes one line to stderr.
using Sink = void (*)(Level level, std::string_view message);

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// Replaces the sink (nullptr restores the default) and returns the previous one.
Sink SetSink(Sink sink);

} // namespace Engine::Log
