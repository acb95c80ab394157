#pragma once

#include "engine/core/Keyboard.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// One thing the platform handed the game before a frame: a pointer event, the keyboard, or the
// screen (whose size lays out the interface and whose density scales drags).
struct RecordedInput {
    enum class Type : std::uint8_t { Press, Drag, Release, Keys, Screen };

    Type type = Type::Press;
    // Press, Drag, Release: which pointer, and where (screen pixels from the bottom left).
    int pointerId = 0;
    Vector2 position{0.0f};
    // Keys: held from this frame on, and gone down since the last frame.
    Keyboard::State keys;
    // Screen: from this frame on, its size in pixels and its density as the device reported it.
    int width = 0;
    int height = 0;
    float dpi = 0.0f;

    friend bool operator==(const RecordedInput&, const RecordedInput&) = default;
};

// One frame: how long it was, whether the application was paused for it, and how many inputs
// came before it (the next ones in order).
struct RecordedFrame {
    double deltaTime = 0.0;
    std::uint32_t inputCount = 0;
    bool paused = false;

    friend bool operator==(const RecordedFrame&, const RecordedFrame&) = default;
};

// A session of the game as input: the seed it ran with, the scene, the game it was recorded by,
// the clock it started at, and every frame with what came in before it. Played back to the same game with the same seed,
// it runs the same frames to the last bit.
struct InputRecording {
    // Identifies the game that recorded it: what makes the same input play differently (the
    // content, the code's simulation version) goes into it.
    using GameVersion = std::array<std::uint8_t, 16>;

    GameVersion gameVersion{};
    std::uint32_t seed = 0;
    std::string scene;
    // The stored preferences as the session started (the player's settings scale the steering).
    std::vector<std::pair<std::string, int>> preferences;
    // What the program chose at launch that neither the seed nor the input says (named whole
    // numbers, as the program defines them).
    std::vector<std::pair<std::string, int>> launch;
    // The game's clock as the recording starts: 0 at a launch, later for one run of a launch
    // (game time runs on across scene loads).
    TimeReading clock;
    std::vector<RecordedFrame> frames;
    // Every frame's inputs, frame after frame.
    std::vector<RecordedInput> inputs;

    friend bool operator==(const InputRecording&, const InputRecording&) = default;
};

} // namespace Engine
