/*
 * Runs the frame loop. Systems and hooks sit in one ordered list per phase, and Step advances
 * time, then alternates those lists with the component lifecycle, carrying out requested
 * destruction between groups of phases. A paused frame takes a shorter path through the same
 * lists. Both paths clear the stepping flag before a pending scene load is processed. The current
 * application, pause state and stepping flag are static, so they are shared by the whole process.
 */
#include "engine/core/Application.h"

#include "engine/core/Internal/RoutineScheduler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHook.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {
namespace {

// Wraps a callable as a system, so that hooks are sorted and run together with the real systems of
// a phase.
class HookSystem final : public EngineSystem {
public:
    explicit HookSystem(std::function<void()> hook) : _hook(std::move(hook)) {}
    void Step(FramePhase) override { _hook(); }

private:
    std::function<void()> _hook;
};

} // namespace

Application::Application() : Application(Settings{}) {}

Application::Application(Settings settings) : _settings(settings) {
    if (_current != nullptr) {
        Log::Error("A second Application was made while one is running");
    }
    _current = this;
    // A new application starts running, whatever an earlier one was left in.
    _paused = false;
    Time::Reset();
    Random::Seed(_settings.seed);
    for (const SystemChoice& choice : _settings.systems) {
        // AddSystem takes a reference, so null has to be caught here.
        if (choice.system == nullptr) {
            Log::Error("Application settings list a system that is null; it is left out");
            continue;
        }
        AddSystem(choice.phase, *choice.system, choice.order);
    }
}

Application::~Application() {
    // Destruction is flushed after the scenes are shut down and the routines stopped, so that
    // whatever either of them queued is carried out before Reset.
    SceneManager::Shutdown();
    Internal::RoutineScheduler::StopAll();
    Internal::Lifecycle::FlushDestroyed();
    Internal::Lifecycle::Reset();
    Time::Reset();
    // An application that has been replaced as the current one leaves the newer one's pointer and
    // pause state alone.
    if (_current == this) {
        _current = nullptr;
        _paused = false;
    }
}

void Application::Insert(FramePhase phase, Entry entry) {
    auto& list = _phases[static_cast<int>(phase)];
    // upper_bound finds the place after all equal orders, which keeps them in the order added:
    // with 0, 0, 5 in the list, a new 0 goes to index 2.
    auto at = std::upper_bound(list.begin(), list.end(), entry.order,
                               [](int order, const Entry& existing) { return order < existing.order; });
    list.insert(at, std::move(entry));
}

void Application::AddSystem(FramePhase phase, EngineSystem& system, int order) {
    Insert(phase, Entry{&system, order, nullptr});
}

void Application::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order) {
    auto owned = std::make_unique<HookSystem>(std::move(hook));
    // The pointer is taken before ownership moves into the entry. It stays valid when the list
    // shifts its entries, because the hook itself lives on the heap.
    EngineSystem* system = owned.get();
    Insert(phase, Entry{system, order, std::move(owned)});
}

// Drops every registration of the system in all phases, and with it the entry's owned object, if
// it has one.
void Application::RemoveSystem(EngineSystem& system) {
    for (auto& list : _phases) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&system](const Entry& entry) { return entry.system == &system; }),
                   list.end());
    }
}

bool Application::Start(const std::string& sceneName) {
    StartupHook::RunAll();
    Random::Seed(_settings.seed);
    return SceneManager::LoadSceneNow(sceneName);
}

void Application::StartClockAt(const TimeReading& reading) {
    Time::StartAt(reading);
}

void Application::RunSystems(FramePhase phase) {
    // Index loop: a system may add another (it joins from the next frame's phase on).
    auto& list = _phases[static_cast<int>(phase)];
    const std::size_t count = list.size();
    // The second test covers a system that removes entries: with a count of 3 and one entry
    // removed, the loop ends at 2 instead of reading past the list.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        list[i].system->Step(phase);
    }
}

void Application::Step() {
    Step(_settings.frameTime);
}

void Application::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    // Set before the event is raised, so handlers that ask paused() see the new state.
    _paused = paused;
    onPausedChanged.Raise(paused);
}

void Application::Pause() {
    SetPaused(true);
}

void Application::Resume() {
    SetPaused(false);
}

void Application::StepPaused() {
    using Internal::Lifecycle;
    _stepping = true;
    // The frame count moves on (input routed this frame is this frame's), game time does not.
    Time::Advance(0.0);
    RunSystems(FramePhase::Input);
    Lifecycle::FlushDestroyed();
    RunSystems(FramePhase::Draw);
    RunSystems(FramePhase::Audio);
    Lifecycle::FlushDestroyed();
    _stepping = false;

    // Also done while paused, so a scene requested from a paused screen does not wait for the game
    // to resume.
    SceneManager::ProcessPendingLoad();
}

void Application::Step(double deltaTime) {
    using Internal::Lifecycle;
    // Asked before the pause check, since the source may change the pause state as well as the
    // frame's length.
    if (_frameSource != nullptr) {
        deltaTime = _frameSource->BeginFrame(deltaTime);
    }
    if (_paused) {
        StepPaused();
        return;
    }
    _stepping = true;
    Time::Advance(deltaTime);
    Lifecycle::RunStarts();
    Lifecycle::FlushDestroyed();

    RunSystems(FramePhase::Input);
    Lifecycle::FlushDestroyed();
    RunSystems(FramePhase::Physics);
    Lifecycle::FlushDestroyed();

    RunSystems(FramePhase::Update);
    // A second round of starts, so that components which appeared during input, physics or the
    // update systems are started before their first update.
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    Lifecycle::FlushDestroyed();

    RunSystems(FramePhase::AfterUpdate);
    Lifecycle::RunAfterUpdates();
    Lifecycle::FlushDestroyed();

    RunSystems(FramePhase::Routines);
    // Due routines resume after the phase's systems, so they see what those did in this frame.
    Internal::RoutineScheduler::ResumeDue();
    Lifecycle::FlushDestroyed();

    // These three phases share one flush: an object whose destruction is requested in the first of
    // them is carried through to the end of the audio phase.
    RunSystems(FramePhase::Water);
    RunSystems(FramePhase::Draw);
    RunSystems(FramePhase::Audio);
    Lifecycle::FlushDestroyed();
    _stepping = false;

    SceneManager::ProcessPendingLoad();
}

void Application::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

} // namespace Engine
