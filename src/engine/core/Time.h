#pragma once

namespace Engine {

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

private:
    friend class Application;
    static void Reset();
    static void Advance(double deltaTime);

    static inline double _time = 0.0;
    static inline float _deltaTime = 0.0f;
    static inline double _deltaTimeAsDouble = 0.0;
    static inline long long _frameCount = 0;
};

} // namespace Engine
