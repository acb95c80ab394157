#include "engine/core/Application.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecordingFile.h"
#include "engine/ui/PointerInput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A frame as a dragging finger makes it: two moves since the last frame.
void QueueDrags(int frame) {
    const float x = static_cast<float>(frame % 1000);
    Engine::PointerInput::Drag({x, 300.0f}, 1);
    Engine::PointerInput::Drag({x + 0.5f, 301.0f}, 1);
}

// The recorder's step in a frame of two drags. A new recorder every chunk of frames (its
// making is spread over them, as a growing chunk is in a game).
void BM_InputRecorderFrame(benchmark::State& state) {
    Engine::Application app({.systems = {}});
    auto recorder = std::make_unique<Engine::InputRecorder>();
    Engine::PointerInput::Clear();
    QueueDrags(0);
    for (auto _ : state) {
        if (recorder->frameCount() + 1 >= Engine::InputRecorder::chunkSize / 2) {
            recorder = std::make_unique<Engine::InputRecorder>();
        }
        recorder->Step(Engine::FramePhase::Input);
    }
    Engine::PointerInput::Clear();
}
BENCHMARK(BM_InputRecorderFrame);

// The player's frame: its frame source call and its input step, for a recording of such frames.
void BM_InputPlayerFrame(benchmark::State& state) {
    Engine::InputRecording recording;
    {
        Engine::Application app({.systems = {}});
        Engine::InputRecorder recorder;
        for (int frame = 0; frame < 4096; ++frame) {
            QueueDrags(frame);
            recorder.Step(Engine::FramePhase::Input);
            Engine::PointerInput::Clear();
        }
        recorder.CopyTo(recording);
    }
    Engine::Application app({.systems = {}});
    auto player = std::make_unique<Engine::InputPlayer>(recording);
    for (auto _ : state) {
        if (player->finished()) {
            state.PauseTiming();
            player = std::make_unique<Engine::InputPlayer>(recording);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(player->BeginFrame(1.0 / 60.0));
        player->Step(Engine::FramePhase::Input);
    }
    Engine::PointerInput::Clear();
}
BENCHMARK(BM_InputPlayerFrame);

// Decoding an hour of such frames (what --replay reads before it starts).
void BM_DecodeAnHourOfInput(benchmark::State& state) {
    Engine::InputRecording recording;
    recording.frames.assign(60 * 60 * 60, {1.0 / 60.0, 2, false});
    recording.inputs.resize(recording.frames.size() * 2);
    for (std::size_t i = 0; i < recording.inputs.size(); ++i) {
        recording.inputs[i].type = Engine::RecordedInput::Type::Drag;
        recording.inputs[i].position = {static_cast<float>(i % 1000), 300.0f};
    }
    const std::vector<std::uint8_t> bytes = Engine::InputRecordingFile::Encode(recording);
    for (auto _ : state) {
        Engine::InputRecording read;
        std::string problem;
        benchmark::DoNotOptimize(Engine::InputRecordingFile::Decode(bytes, read, problem));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeAnHourOfInput)->Unit(benchmark::kMillisecond);

} // namespace
