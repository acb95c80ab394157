/*
 * Loads scenes built in code and checks what a load creates, destroys and leaves alone. BuildLevel
 * fills a scene with one ordinary object and one that moves itself to the persistent scene, and
 * their Recorders write lifecycle calls to a shared log. The tests empty that log with TakeCalls
 * before the step they examine, so the expected lists hold only the calls since then. Counters at
 * namespace scope show how often, and how early, the startup hook ran.
 */
#include "Recorder.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/StartupHook.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using Testing::CodeScene;
using Testing::Recorder;
using Testing::TakeCalls;
using Calls = std::vector<std::string>;

int startupRuns = 0;
// Starts at -1 so that a hook that never ran differs from one that ran before any scene, which
// stores 0.
int scenesLoadedWhenHookRan = -1;
int scenesLoaded = 0;

void CountStartup() {
    ++startupRuns;
    scenesLoadedWhenHookRan = scenesLoaded;
}
ENGINE_STARTUP_HOOK(&CountStartup);

// Static state that a reload must leave alone.
struct Counter : Engine::Script {
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

// The keeper's hook is assigned after AddComponent has returned, so it takes effect only because
// OnCreate runs later, once the scene is built. The hook then moves the keeper out of the scene
// being loaded.
void BuildLevel(Engine::Scene& scene) {
    ++scenesLoaded;
    Engine::SceneObject* level = scene.CreateSceneObject("Level");
    level->AddComponent<Recorder>();
    level->AddComponent<Counter>();
    Engine::SceneObject::Create("Keeper")->AddComponent<Recorder>()->onCreate = [](Recorder& self) {
        Engine::Object::KeepAcrossLoads(self.sceneObject());
    };
}

TEST(Scene, StartupHooksRunOncePerProcessBeforeTheFirstScene) {
    CodeScene level("Level", &BuildLevel);
    {
        // The inner scope destroys the first application before the second starts, so a hook run
        // per application would be counted twice.
        Engine::Application app;
        ASSERT_TRUE(app.Start("Level"));
    }
    Engine::Application again;
    ASSERT_TRUE(again.Start("Level"));
    EXPECT_EQ(startupRuns, 1);
    EXPECT_EQ(scenesLoadedWhenHookRan, 0);
}

TEST(Scene, ReloadDestroysTheSceneButKeepsSurvivorsAndStaticState) {
    CodeScene level("Level", &BuildLevel);
    Engine::Application app;
    ASSERT_TRUE(app.Start("Level"));
    Engine::SceneObject* keeper = Engine::SceneManager::persistentScene().FindRoot("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->survivesLoads());
    // One frame gets the Start calls out of the way, so the log of the next frame begins with
    // Update.
    app.Step();
    const int created = Counter::created;
    TakeCalls();

    // The reload happens at the end of the frame that asks for it.
    Engine::SceneManager::LoadScene(Engine::SceneManager::activeSceneName());
    EXPECT_NE(Engine::SceneManager::activeScene().FindRoot("Level"), nullptr);
    app.Step();
    // The old objects finish their frame first. Then only Level is disabled and destroyed, and the
    // new objects get every OnCreate before the first OnEnable. Their Start calls wait for a later
    // frame.
    EXPECT_EQ(TakeCalls(), (Calls{"Level.Update", "Keeper.Update", "Level.AfterUpdate", "Keeper.AfterUpdate",
                                  "Level.OnDisable", "Level.OnDestroy", "Level.OnCreate", "Keeper.OnCreate",
                                  "Level.OnEnable", "Keeper.OnEnable"}));
    EXPECT_EQ(Counter::created, created + 1);
    EXPECT_EQ(Engine::SceneManager::activeSceneName(), "Level");
    // The first keeper survived; the new scene's keeper joined it.
    EXPECT_EQ(Engine::SceneManager::persistentScene().FindRoot("Keeper"), keeper);
    EXPECT_EQ(Engine::SceneManager::persistentScene().rootCount(), 2);
    EXPECT_EQ(Engine::SceneManager::activeScene().rootCount(), 1);
}

std::vector<std::string> errors;
void CollectErrors(Engine::Log::Level level, std::string_view message) {
    if (level == Engine::Log::Level::Error) {
        errors.emplace_back(message);
    }
}

TEST(Scene, AFailedLoadLeavesTheCurrentSceneRunning) {
    CodeScene level("Level", &BuildLevel);
    // Leaves a half-built object behind on purpose: its Recorder must not reach the log although
    // it was added before the failure.
    Engine::SceneManager::RegisterSceneSource("Broken", [](Engine::Scene& scene, std::string& error) {
        scene.CreateSceneObject("Half")->AddComponent<Recorder>();
        error = "Broken.json: Half/Recorder._speed: expected a number";
        return false;
    });
    Engine::Application app;
    ASSERT_TRUE(app.Start("Level"));
    TakeCalls();
    errors.clear();
    auto previous = Engine::Log::SetSink(&CollectErrors);
    EXPECT_FALSE(Engine::SceneManager::LoadSceneNow("Broken"));
    // A name from outside (a command line) cannot forge a second log line.
    EXPECT_FALSE(Engine::SceneManager::LoadSceneNow("Missing\nScene 'Level' loaded"));
    // The sink and the scene source are put back before the first ASSERT below, which could leave
    // the test early and pass them on to later tests.
    Engine::Log::SetSink(previous);
    Engine::SceneManager::UnregisterSceneSource("Broken");

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Half/Recorder._speed"), std::string::npos);
    // Searching backwards from position 0 makes this a prefix check. The line break in the name
    // must show up as a backslash and an n.
    EXPECT_EQ(errors[1].rfind("Scene \"Missing\\nScene 'Level' loaded\" not loaded: ", 0), 0u) << errors[1];
    EXPECT_TRUE(Engine::MessageText::IsOneLine(errors[1]));
    EXPECT_EQ(Engine::SceneManager::activeSceneName(), "Level");
    EXPECT_TRUE(TakeCalls().empty());
    app.Step();
    // The Start calls were still due from before the failed loads, and they arrive once each, for
    // the original objects.
    EXPECT_EQ(TakeCalls(), (Calls{"Level.Start", "Keeper.Start", "Level.Update", "Keeper.Update",
                                  "Level.AfterUpdate", "Keeper.AfterUpdate"}));
}

} // namespace
