/*
 * Tests a button from scene file to method call. The fixture loads the Menu scene, whose button is
 * bound by name to methods of TestMenu; pointer events are queued and app.Step() delivers them.
 * The tests follow the tint and the calls through press, release and sliding off, and check that a
 * binding to a missing method is reported: at load for a scene, at the click for a call bound in
 * code.
 */
#include "engine/ui/Button.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a menu's buttons call.
class TestMenu : public Engine::Script {
public:
    int restarts = 0;
    void Restart() { ++restarts; }
    void Quit() {}
};

// Scene files refer to the component and its methods by these strings, so they must match the
// fixtures; the load error below lists the method names too.
ENGINE_REGISTER_COMPONENT(TestMenu, "TestMenu");
ENGINE_REGISTER_METHOD(TestMenu, "Restart", Restart);
ENGINE_REGISTER_METHOD(TestMenu, "Quit", Quit);

// The fixture scene's menu: a 200 x 100 button in the middle of a 1080 x 1920 screen, bound
// twice to the menu's Restart.
struct ButtonTest : testing::Test {
    // Read before SetUp changes the root, so TearDown can put it back for later tests.
    std::string previousRoot = Engine::Resources::contentRoot();
    Engine::Application app;
    TestMenu* menu = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* image = nullptr;

    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        Engine::PointerInput::Clear();
        Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/engine/ui/fixtures");
        // The finds below need the loaded scene, and a failed assertion here ends SetUp before
        // they run.
        ASSERT_TRUE(app.Start("Menu"));
        menu = Engine::FindInScene<TestMenu>();
        button = Engine::FindInScene<Engine::Button>();
        image = Engine::FindInScene<Engine::Image>();
    }
    void TearDown() override { Engine::Resources::SetContentRoot(previousRoot); }
};

TEST_F(ButtonTest, AClickCallsTheBoundMethodsAndAPressTintsTheButton) {
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    const Engine::Color rest{0.5f, 1.0f, 1.0f, 1.0f};

    Engine::PointerInput::Press({540.0f, 960.0f});
    app.Step();
    EXPECT_TRUE(button->pressed());
    // The press halves red, green and blue of the resting color, 0.5 to 0.25 and 1 to 0.5, and
    // leaves alpha at 1.
    EXPECT_EQ(image->color(), (Engine::Color{0.25f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(menu->restarts, 0);
    Engine::PointerInput::Release({540.0f, 960.0f});
    app.Step();
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(image->color(), rest);
    // The scene binds Restart twice, so one click counts two; the code subscriber runs once.
    EXPECT_EQ(menu->restarts, 2);
    EXPECT_EQ(clicks, 1);

    // Pressing and sliding off is no click, and the tint still goes.
    Engine::PointerInput::Press({540.0f, 960.0f});
    // Press and release are handled in the same step, so the tint must be undone even when no
    // frame lies between them.
    Engine::PointerInput::Release({900.0f, 100.0f});
    app.Step();
    EXPECT_EQ(menu->restarts, 2);
    EXPECT_EQ(image->color(), rest);
    // A press outside the button does nothing to it.
    Engine::PointerInput::Press({100.0f, 100.0f});
    app.Step();
    EXPECT_FALSE(button->pressed());

    // Calls can be bound in code too; a target without the method is reported, not called.
    button->AddCall(menu->sceneObject(), "Quit");
    // The image's object carries no TestMenu, so this call has no method to reach.
    button->AddCall(image->sceneObject(), "Restart");
    Testing::LogCapture log;
    Engine::PointerEventData data;
    button->OnClick(data);
    // The two scene bindings ran again, 2 + 2. Quit does nothing, and the failed call did not stop
    // the others.
    EXPECT_EQ(menu->restarts, 4);
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string>{
            "Button on \"Restart\": nothing on \"Restart\" offers a method \"Restart\" (it offers none)"});
}

TEST_F(ButtonTest, ABindingToAMethodNothingOffersFailsTheLoadInOneLine) {
    Testing::LogCapture log;
    // The scene names a method that TestMenu did not register, so the load itself fails instead of
    // a later click.
    EXPECT_FALSE(Engine::SceneManager::LoadSceneNow("BadMenu"));
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "Scene \"BadMenu\" not loaded: fixtures/scenes/BadMenu.json: cannot be loaded: object "
                  "\"Restart\", Button._onClick: nothing on \"Menu\" offers a method \"Restrat\" (it "
                  "offers Quit, Restart)"});
}

} // namespace
