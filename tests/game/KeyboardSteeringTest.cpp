/*
 * Presses keys in the static Keyboard state, steps the fixture scene and checks how
 * KeyboardSteering passes them on to the tube. Start keys must raise its startInput, steering keys
 * must shift it sideways. Each key gets a fresh scene, so no motion carries over between cases.
 */
#include "TubeFixture.h"

#include "engine/core/Keyboard.h"
#include "game/KeyboardSteering.h"

#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

namespace {

using Engine::Key;
using Engine::Keyboard;

struct KeyboardScene : Testing::TubeScene {
    KeyboardScene() {
        // Key state is static and outlives the scene, so it is cleared at both ends; an ASSERT
        // returning early with a key down would otherwise leak it into the next scene.
        Keyboard::ReleaseAll();
        Engine::GameObject* object = Engine::GameObject::Create("Keys");
        object->SetActive(false);
        steering = object->AddComponent<Game::KeyboardSteering>();
        Testing::Tuning tuning(*steering);
        EXPECT_TRUE(tuning.Set("_playerCharacter", tube));
        EXPECT_TRUE(tuning.Set("_lateralRate", 3.0f));
        object->SetActive(true);
    }
    ~KeyboardScene() { Keyboard::ReleaseAll(); }

    Game::KeyboardSteering* steering = nullptr;
};

TEST(KeyboardSteering, SpaceOrEnterStartsTheRunAndHeldKeysSteerAtTheRate) {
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

    // Held for half a second, right (or D) moves the target 1.5 m right, left (or A) back.
    const struct {
        Key key;
        float sign;
    } steer[] = {{Key::Right, 1.0f}, {Key::D, 1.0f}, {Key::Left, -1.0f}, {Key::A, -1.0f}};
    for (const auto& c : steer) {
        KeyboardScene scene;
        scene.Start();
        const float before = scene.lateral();
        Keyboard::Press(c.key);
        scene.Step(30);
        Keyboard::Release(c.key);
        // The tube is still moving sideways at release, so the distance is measured once that
        // speed has died: 30 steps of 1/60 s at 3 m/s make 1.5 m.
        ASSERT_TRUE(scene.StepUntil([&] { return Engine::Scalar::Approximately(scene.tube->velocity().x, 0.0f); }, 240));
        EXPECT_NEAR((scene.lateral() - before) * c.sign, 1.5f, 0.05f) << static_cast<int>(c.key);
    }
}

} // namespace
