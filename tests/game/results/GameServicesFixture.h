#pragma once

// The game's three run-result services (save data, leaderboards, analytics) over a scripted
// game-services client, a recording analytics service and a fresh data folder, with launches
// that end and start again in one process as the program's would.

#include "support/ServicesTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/StartupHook.h"
#include "engine/services/Analytics.h"
#include "engine/services/GameServices.h"
#include "engine/services/ScriptedGameServicesClient.h"
#include "engine/services/Services.h"
#include "game/tube/PlayerCharacterTube.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// Keeps every event sent, for as long as the test runs.
class RecordedAnalytics final : public Engine::AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<Engine::AnalyticsParameter> parameters;
    };

    explicit RecordedAnalytics(std::vector<Event>& events) : _events(events) {}
    void SendEvent(std::string_view name, std::span<const Engine::AnalyticsParameter> parameters) override {
        _events.push_back({std::string(name), {parameters.begin(), parameters.end()}});
    }

private:
    std::vector<Event>& _events;
};

class GameServicesFixture {
public:
    GameServicesFixture() { EndLaunch(); }
    ~GameServicesFixture() { EndLaunch(); }
    GameServicesFixture(const GameServicesFixture&) = delete;
    GameServicesFixture& operator=(const GameServicesFixture&) = delete;

    // Starts a launch: a new scripted client (set it up with `setUp`), then the start-up hooks.
    template <class SetUp> void Launch(SetUp setUp) {
        EndLaunch();
        auto scripted = std::make_unique<Engine::ScriptedGameServicesClient>();
        setUp(*scripted);
        client = scripted.get();
        Engine::GameServices::SetClient(std::move(scripted));
        Engine::Analytics::SetService(std::make_unique<RecordedAnalytics>(events));
        app = std::make_unique<Engine::Application>();
        Engine::StartupHook::RunAll();
    }
    void Launch() {
        Launch([](Engine::ScriptedGameServicesClient&) {});
    }
    // A launch over the desktop's own client (local profile, leaderboard in the data folder).
    void LaunchWithLocalClient() {
        EndLaunch();
        Engine::Analytics::SetService(std::make_unique<RecordedAnalytics>(events));
        app = std::make_unique<Engine::Application>();
        Engine::StartupHook::RunAll();
    }

    // What a clean exit does.
    void EndLaunch() {
        app.reset();
        Engine::StartupHook::ShutDownAll();
        Engine::Services::ShutDown();
        client = nullptr;
    }

    void FinishRun(int distance, float seconds = 10.0f) { Game::PlayerCharacterTube::onFinishGame.Raise(distance, seconds); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app->Step();
        }
    }

    int FinishedGameEvents() const {
        int count = 0;
        for (const auto& event : events) {
            count += event.name == "Finished_Game" ? 1 : 0;
        }
        return count;
    }

    TemporaryDataFolder folder;
    std::unique_ptr<Engine::Application> app;
    Engine::ScriptedGameServicesClient* client = nullptr;
    std::vector<RecordedAnalytics::Event> events;
};

} // namespace Testing
