#include "engine/core/Application.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecordingFile.h"
#include "engine/ui/PointerInput.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Engine::FramePhase;
using Engine::Key;
using Engine::Keyboard;
using Engine::PointerInput;
using Engine::PointerInputEvent;

// What a frame hands the systems after the recorder or player (where the event system runs):
// it reads, and drains, the pointer queue.
struct Seen {
    double deltaTime;
    bool paused;
    std::vector<PointerInputEvent> pointers;
    Keyboard::State keys;
    int width;
    int height;
    float dpi;
};

void ExpectSame(const std::vector<Seen>& played, const std::vector<Seen>& recorded) {
    ASSERT_EQ(played.size(), recorded.size());
    for (std::size_t f = 0; f < played.size(); ++f) {
        const Seen& a = played[f];
        const Seen& b = recorded[f];
        EXPECT_EQ(a.deltaTime, b.deltaTime) << "frame " << f;
        EXPECT_EQ(a.paused, b.paused) << "frame " << f;
        EXPECT_EQ(a.keys, b.keys) << "frame " << f;
        EXPECT_EQ(a.width, b.width) << "frame " << f;
        EXPECT_EQ(a.height, b.height) << "frame " << f;
        EXPECT_EQ(a.dpi, b.dpi) << "frame " << f;
        ASSERT_EQ(a.pointers.size(), b.pointers.size()) << "frame " << f;
        for (std::size_t i = 0; i < a.pointers.size(); ++i) {
            EXPECT_EQ(a.pointers[i].type, b.pointers[i].type) << "frame " << f;
            EXPECT_EQ(a.pointers[i].pointerId, b.pointers[i].pointerId) << "frame " << f;
            EXPECT_EQ(a.pointers[i].position, b.pointers[i].position) << "frame " << f;
        }
    }
}

class Probe final : public Engine::EngineSystem {
public:
    std::vector<Seen> seen;

    void Step(FramePhase) override {
        const auto pending = PointerInput::pending();
        seen.push_back({Engine::Time::deltaTimeAsDouble(), Engine::Application::paused(), {pending.begin(), pending.end()},
                        Keyboard::state(),
                        Engine::Screen::width(), Engine::Screen::height(), Engine::Screen::dpi()});
        PointerInput::Clear();
    }
};

void StartClean() {
    Engine::Application::Resume();
    PointerInput::Clear();
    Keyboard::ReleaseAll();
    Engine::Screen::SetResolution(640, 480);
    Engine::Screen::SetDpi(0.0f);
}

TEST(InputReplay, APlayedRecordingHandsEveryFrameWhatTheRecordedFrameWasHanded) {
    StartClean();
    // What the platform reports before each frame, and how long the frame is.
    const std::vector<std::pair<double, std::function<void()>>> script = {
        {0.016, [] {
             PointerInput::Press({100.0f, 200.0f}, 0);
             Keyboard::Press(Key::Left);
         }},
        {0.021, [] {
             PointerInput::Drag({110.5f, 200.0f}, 0);
             PointerInput::Press({5.0f, 6.0f}, 2);
             PointerInput::Drag({120.0f, 190.0f}, 0);
             // Pressed and let go before the frame: it still counts as pressed in it.
             Keyboard::Press(Key::Space);
             Keyboard::Release(Key::Space);
             // The window was resized and moved to a denser display.
             Engine::Screen::SetResolution(800, 600);
             Engine::Screen::SetDpi(220.0f);
         }},
        {0.1 / 3.0, [] {}},
        {0.0, [] {
             PointerInput::Release({121.0f, 191.0f}, 0);
             Keyboard::Release(Key::Left);
         }},
        {1.0 / 60.0, [] {
             // The window lost the focus: a paused frame, whose input still reaches the interface.
             Engine::Application::Pause();
             PointerInput::Press({300.0f, 40.0f}, 0);
         }},
        {1.0 / 60.0, [] {
             PointerInput::Release({300.0f, 40.0f}, 0);
             Engine::Application::Resume();
             Keyboard::Press(Key::Enter);
         }},
    };

    Engine::InputRecording recording;
    Probe recorded;
    {
        Engine::Application app({.systems = {}});
        Engine::InputRecorder recorder;
        app.AddSystem(FramePhase::Input, recorder, Engine::InputRecorder::inputPhaseOrder);
        app.AddSystem(FramePhase::Input, recorded, -50);
        for (const auto& [deltaTime, report] : script) {
            report();
            app.Step(deltaTime);
        }
        recorder.CopyTo(recording);
    }
    ASSERT_EQ(recorded.seen.size(), script.size());
    EXPECT_TRUE(recorded.seen[4].paused);
    EXPECT_EQ(recorded.seen[4].deltaTime, 0.0);
    EXPECT_EQ(recorded.seen[1].keys, (Keyboard::State{1u << static_cast<int>(Key::Left),
                                                       1u << static_cast<int>(Key::Space)}));
    // Through the file and back, as a replay reads it.
    std::string problem;
    ASSERT_TRUE(Engine::InputRecordingFile::Decode(Engine::InputRecordingFile::Encode(recording), recording, problem))
        << problem;

    StartClean();
    Probe played;
    Engine::Application app({.systems = {}});
    Engine::InputPlayer player(recording);
    app.AddSystem(FramePhase::Input, player, Engine::InputRecorder::inputPhaseOrder);
    app.AddSystem(FramePhase::Input, played, -50);
    app.SetFrameSource(&player);
    for (std::size_t frame = 0; frame < script.size(); ++frame) {
        // Live input during a replay (a mouse in the window, a key, a resize, a pause) reaches
        // nothing.
        PointerInput::Press({999.0f, 999.0f}, 3);
        if (frame == 1) {
            Engine::Application::Pause();
        }
        Keyboard::Press(Key::D);
        Engine::Screen::SetResolution(5, 5);
        app.Step();
    }
    ExpectSame(played.seen, recorded.seen);
    EXPECT_TRUE(player.finished());

    // Played out, it leaves the frame to the caller and the input to the platform.
    PointerInput::Press({1.0f, 2.0f}, 4);
    app.Step(0.5);
    ASSERT_EQ(played.seen.size(), script.size() + 1);
    EXPECT_EQ(played.seen.back().deltaTime, 0.5);
    ASSERT_EQ(played.seen.back().pointers.size(), 1u);
    EXPECT_EQ(played.seen.back().pointers[0].pointerId, 4);
    StartClean();
}

TEST(InputReplay, RecordingAllocatesOnlyInTheFrameAChunkFills) {
    StartClean();
    Engine::Application app({.systems = {}});
    Engine::InputRecorder recorder;
    Probe drain;
    app.AddSystem(FramePhase::Input, recorder, Engine::InputRecorder::inputPhaseOrder);
    app.AddSystem(FramePhase::Input, drain, -50);
    drain.seen.reserve(1);
    const std::size_t chunksAtStart = recorder.chunkCount();
    const int frames = static_cast<int>(2 * Engine::InputRecorder::chunkSize) + 10;
    int allocatingFrames = 0;
    Testing::AllocationCounter counter;
    for (int frame = 0; frame < frames; ++frame) {
        PointerInput::Drag({static_cast<float>(frame), 0.0f}, 1);
        counter.Reset();
        recorder.Step(FramePhase::Input);
        allocatingFrames += counter.count() != 0 ? 1 : 0;
        PointerInput::Clear();
    }
    // Two more chunks of frames and two of inputs, and nothing in any other frame (the first
    // frame records the screen as well).
    EXPECT_EQ(recorder.chunkCount(), chunksAtStart + 4);
    EXPECT_EQ(allocatingFrames, 4);

    Engine::InputRecording recording;
    recorder.CopyTo(recording);
    ASSERT_EQ(recording.frames.size(), static_cast<std::size_t>(frames));
    ASSERT_EQ(recording.inputs.size(), static_cast<std::size_t>(frames) + 1);
    for (int frame = 0; frame < frames; ++frame) {
        ASSERT_EQ(recording.inputs[static_cast<std::size_t>(frame) + 1].position.x, static_cast<float>(frame));
    }
    StartClean();
}

} // namespace
