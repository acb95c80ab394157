/*
 * Writes the four static clock fields that the getters read; Advance and StartAt set the float and
 * double frame lengths from one value, so the two agree.
 */
#include "engine/core/Time.h"

namespace Engine {

void Time::Reset() {
    _time = 0.0;
    _deltaTime = 0.0f;
    _deltaTimeAsDouble = 0.0;
    _frameCount = 0;
}

void Time::StartAt(const TimeReading& reading) {
    _time = reading.time;
    _deltaTime = static_cast<float>(reading.deltaTime);
    _deltaTimeAsDouble = reading.deltaTime;
    _frameCount = reading.frameCount;
}

void Time::Advance(double deltaTime) {
    _time += deltaTime;
    _deltaTime = static_cast<float>(deltaTime);
    _deltaTimeAsDouble = deltaTime;
    ++_frameCount;
}

} // namespace Engine
