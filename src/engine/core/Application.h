#pragma once

#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The application loop. One at a time; it owns the frame state while it lives and tears every
// scene down when it goes.
//
//   Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 7});
//   app.AddSystem(FramePhase::Physics, physics);     // modules join phases
//   app.Start("Game");                               // start-up hooks, seed, load the scene
//   app.Run(120);                                    // or app.Step() frame by frame
//
// One frame: time advances; input; physics (trigger contacts); starts, then updates in the
// configured order; late updates; waiting routines resumed; water samples published; draw;
// audio mixed. Destruction requested during a phase is carried out when the phase ends; a
// requested scene load at the end of the frame.
class Application {
public:
    struct Settings {
        double frameTime = 1.0 / 60.0;
        std::uint32_t seed = 0;
    };

    Application();
    explicit Application(Settings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current() { return _current; }
    // True while a frame's phases run (objects are being iterated).
    static bool stepping() { return _stepping; }

    // Systems of one phase run in ascending order, equal orders in the order added.
    void AddSystem(FramePhase phase, EngineSystem& system, int order = 0);
    void RemoveSystem(EngineSystem& system);
    // Work for one phase of every frame, given as a callable (handy in tests).
    void AddPhaseHook(FramePhase phase, std::function<void()> hook, int order = 0);

    // Runs the start-up hooks (once per process), seeds the shared generator and loads the
    // scene. False when the scene could not be loaded.
    bool Start(const std::string& sceneName);
    // One frame of the fixed frame time, or of the given length (the real-time loop).
    void Step();
    void Step(double deltaTime);
    void Run(int frames);

    double frameTime() const { return _settings.frameTime; }
    void SetFrameTime(double frameTime) { _settings.frameTime = frameTime; }

    // The frame rate the game asks for (the desktop loop paces itself by it; headless runs use
    // the fixed frame time). -1 means the platform default.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // Modules may register systems that join every application made afterwards.
    static void RegisterDefaultSystem(FramePhase phase, EngineSystem& system, int order = 0);

private:
    struct Entry {
        EngineSystem* system;
        int order;
        std::unique_ptr<EngineSystem> owned;
    };

    void RunSystems(FramePhase phase);
    void Insert(FramePhase phase, Entry entry);

    Settings _settings;
    std::vector<Entry> _phases[framePhaseCount];

    static inline Application* _current = nullptr;
    static inline bool _stepping = false;
    static inline int _targetFrameRate = -1;
};

} // namespace Engine
