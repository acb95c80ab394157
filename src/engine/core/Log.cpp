/*
 * Passes each message to one process-wide sink, which can be swapped at run time and is never
 * null.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine::Log {
namespace {

void DefaultSink(Level level, std::string_view message) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // The view need not end in a null character, so its length goes in as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Sink currentSink = &DefaultSink;

} // namespace

void Info(std::string_view message) {
    currentSink(Level::Info, message);
}
void Warning(std::string_view message) {
    currentSink(Level::Warning, message);
}
void Error(std::string_view message) {
    currentSink(Level::Error, message);
}

Sink SetSink(Sink sink) {
    Sink previous = currentSink;
    currentSink = sink != nullptr ? sink : &DefaultSink;
    return previous;
}

} // namespace Engine::Log
