/*
 * Drives the tube through KeyboardSteering by pressing keys on the static Keyboard and stepping
 * frames. The scene releases every key when built and when destroyed, so a held key cannot leak
 * into the next case.
 */
#include "game/settings/SettingScope.h"
#include "game/tube/TubeFixture.h"

#include "engine/core/Keyboard.h"
#include "game/tube/KeyboardSteering.h"

#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

namespace {

using Engine::Key;
using Engine::Keyboard;

struct KeyboardScene : Testing::TubeScene {
    KeyboardScene() {
        Keyboard::ReleaseAll();
        Engine::SceneObject* object = Engine::SceneObject::Create("Keys");
        object->SetActive(false);
        steering = object->AddComponent<Game::KeyboardSteering>();
        Testing::Tuning tuning(*steering);
        EXPECT_TRUE(tuning.Set("_playerCharacter", tube));
        // In metres per second: at 100 percent, 30 frames (half a second) give 3 * 0.5 = 1.5 m.
        EXPECT_TRUE(tuning.Set("_lateralRate", 3.0f));
        object->SetActive(true);
    }
    ~KeyboardScene() { Keyboard::ReleaseAll(); }

    Game::KeyboardSteering* steering = nullptr;
};

TEST(KeyboardSteering, SpaceOrEnterStartsTheRunAndHeldKeysSteerAtTheRate) {
    // Each key gets a new scene, because startInput must be seen false before the press.
    for (Key start : {Key::Space, Key::Enter}) {
        KeyboardScene scene;
        ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120));
        scene.Step();
        EXPECT_FALSE(scene.tube->startInput);
        Keyboard::Press(start);
        scene.Step();
        EXPECT_TRUE(scene.tube->startInput);
        Keyboard::Release(start);
    }

    // Held for half a second, right (or D) moves the target 1.5 m right, left (or A) back; the
    // player's keyboard steering setting scales the rate.
    const struct {
        Key key;
        float sign;
        // Scales the rate: 200 percent for 15 frames gives 3 * 2 * 0.25 = 1.5 m.
        int percent;
        int frames;
        float metres;
    } steer[] = {{Key::Right, 1.0f, 100, 30, 1.5f}, {Key::D, 1.0f, 100, 30, 1.5f},
                 {Key::Left, -1.0f, 100, 30, 1.5f}, {Key::A, -1.0f, 100, 30, 1.5f},
                 {Key::Right, 1.0f, 50, 30, 0.75f}, {Key::Left, -1.0f, 200, 15, 1.5f}};
    for (const auto& c : steer) {
        Testing::SettingScope setting(Game::GameSetting::KeyboardSteeringRate, c.percent);
        KeyboardScene scene;
        scene.Start();
        const float before = scene.lateral();
        Keyboard::Press(c.key);
        scene.Step(c.frames);
        Keyboard::Release(c.key);
        // The tube may still be moving towards its target when the key is released, so the
        // distance is read once its sideways speed is back to zero.
        ASSERT_TRUE(scene.StepUntil([&] { return Engine::Scalar::Approximately(scene.tube->velocity().x, 0.0f); }, 240));
        // Multiplying by the sign makes a correct left move positive, so steering the wrong way
        // fails.
        EXPECT_NEAR((scene.lateral() - before) * c.sign, c.metres, 0.05f)
            << static_cast<int>(c.key) << " at " << c.percent << "%";
    }
}

} // namespace
