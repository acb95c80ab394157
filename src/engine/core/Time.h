#pragma once

namespace Engine {

// The game's clock at one moment: what a frame that follows goes on from.
struct TimeReading {
    double time = 0.0;
    double deltaTime = 0.0;
    long long frameCount = 0;

    friend bool operator==(const TimeReading&, const TimeReading&) = default;
};

// Game time. The application advances it once at the start of every frame, by the fixed frame
// time in headless runs; it is 0 with frame count 0 before the first frame.
class Time {
public:
    static float time() { return static_cast<float>(_time); }
    // The same clock kept in double precision (the routine waits use it).
    static double timeAsDouble() { return _time; }
    static float deltaTime() { return _deltaTime; }
    // The frame's length exactly as the application was given it (what a recording keeps).
    static double deltaTimeAsDouble() { return _deltaTimeAsDouble; }
    static long long frameCount() { return _frameCount; }
    static TimeReading reading() { return {_time, _deltaTimeAsDouble, _frameCount}; }

private:
    friend class Application;
    static void Reset();
    static void StartAt(const TimeReading& reading);
    static void Advance(double deltaTime);

    static inline double _time = 0.0;
    static inline float _deltaTime = 0.0f;
    static inline double _deltaTimeAsDouble = 0.0;
    static inline long long _frameCount = 0;
};

} // namespace Engine
