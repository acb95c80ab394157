#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/FrameSource.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The application loop. One at a time; it owns the frame state while it lives and tears every
// scene down when it goes.
//
//   Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 7});   // seeds the generator
//   app.Start("Game");                               // start-up hooks, seed again, load the scene
//   app.Run(120);                                    // or app.Step() frame by frame
//
// The systems an application runs (pointer input, physics, water, audio, later drawing) are
// chosen by its settings, never by what happens to be linked in. By default they are the
// standard set of a headless run: the event system (input), trigger contacts (physics), the
// main thread's posted calls (routines), the water surface's samples (water) and the null audio
// backend (audio). A program with a window keeps that set, puts its sound device's system in
// the null backend's place and adds its renderer:
//
//   Engine::Application::Settings settings;              // the standard set
//   for (auto& choice : settings.systems) {
//       if (choice.phase == FramePhase::Audio) choice.system = &deviceAudio;
//   }
//   settings.systems.push_back({FramePhase::Draw, &renderer});
//   Engine::Application app(settings);
//
// `.systems = {}` runs none; a test may add its own with AddSystem or AddPhaseHook.
//
// One frame: time advances; input; physics (trigger contacts); starts, then updates in the
// configured order; after-updates; waiting routines resumed; water samples published; draw;
// audio mixed. Destruction requested during a phase is carried out when the phase ends; a
// requested scene load at the end of the frame.
//
// Pausing (Pause, Resume): a paused frame runs only its input, drawing and audio systems. Game
// time stands still (deltaTime is 0, the frame count still moves on), no component updates, no
// physics, no routine resumes, so the scene is drawn as it was and sounds hold; pointer input
// still reaches the interface, so a paused screen's buttons work. A call during a frame takes
// effect from the next frame: the frame that pauses finishes its steps, and the first frame after
// a resume is one ordinary frame time long. The game pauses through this call (its pause button)
// and so does the platform (focus lost, the application sent to the background): there is one
// pause state, reported by onPausedChanged.
class Application {
public:
    // One system to run: its phase, and its place among the systems of that phase (ascending;
    // equal orders run in the order listed). The system is not owned and outlives the
    // application.
    struct SystemChoice {
        FramePhase phase;
        EngineSystem* system;
        int order = 0;
    };

    // The five systems of a headless run: EventSystem::current() (input), the physics world's
    // trigger contacts (physics), WaterSurface::instance() (water), NullAudioBackend::instance()
    // (audio) and MainThread::instance() (routines: the services' answers).
    static std::vector<SystemChoice> StandardSystems();

    struct Settings {
        double frameTime = 1.0 / 60.0;
        // Seeds the shared generator when the application is made and again in Start.
        std::uint32_t seed = 0;
        std::vector<SystemChoice> systems = StandardSystems();
    };

    Application();
    explicit Application(Settings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current() { return _current; }
    // True while a frame's phases run (objects are being iterated).
    static bool stepping() { return _stepping; }

    // Adds a system beside those of the settings. Systems of one phase run in ascending order,
    // equal orders in the order added.
    void AddSystem(FramePhase phase, EngineSystem& system, int order = 0);
    void RemoveSystem(EngineSystem& system);
    // Work for one phase of every frame, given as a callable (handy in tests).
    void AddPhaseHook(FramePhase phase, std::function<void()> hook, int order = 0);

    // Runs the start-up hooks (once per process), seeds the shared generator again (so that the
    // scene loads from the seed whatever ran before) and loads the scene. False when the scene
    // could not be loaded.
    bool Start(const std::string& sceneName);
    // Before Start: the game's clock goes on from `reading` instead of 0, as it stood when a
    // scene was loaded in another launch (game time runs on across loads, and the water's waves
    // and every timer follow it), so that what ran from there runs the same here.
    void StartClockAt(const TimeReading& reading);
    // One frame of the fixed frame time, or of the given length (the real-time loop).
    void Step();
    void Step(double deltaTime);
    void Run(int frames);

    double frameTime() const { return _settings.frameTime; }
    void SetFrameTime(double frameTime) { _settings.frameTime = frameTime; }
    // The seed the settings gave (parts with a generator of their own seed it from this).
    std::uint32_t seed() const { return _settings.seed; }
    // From now on the source decides every frame's length and pause state, whatever Step is
    // given; null: the caller and Pause/Resume do. Not owned.
    void SetFrameSource(FrameSource* source) { _frameSource = source; }

    // The frame rate the game asks for (the desktop loop paces itself by it; headless runs use
    // the fixed frame time). -1 means the platform default.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    static bool paused() { return _paused; }
    // Both do nothing when the state is already the one asked for (no event then).
    static void Pause();
    static void Resume();
    // Raised with the new state whenever the game pauses or resumes.
    static inline Event<bool> onPausedChanged;

private:
    struct Entry {
        EngineSystem* system;
        int order;
        std::unique_ptr<EngineSystem> owned;
    };

    void RunSystems(FramePhase phase);
    void StepPaused();
    static void SetPaused(bool paused);
    void Insert(FramePhase phase, Entry entry);

    Settings _settings;
    std::vector<Entry> _phases[framePhaseCount];
    FrameSource* _frameSource = nullptr;

    static inline Application* _current = nullptr;
    static inline bool _stepping = false;
    static inline int _targetFrameRate = -1;
    static inline bool _paused = false;
};

} // namespace Engine
