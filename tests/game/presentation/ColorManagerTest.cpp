#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Shader.h"
#include "game/presentation/ColorManager.h"
#include "game/tube/PlayerCharacterTube.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::Shader;

// A tube and a colour manager with three schemes whose sky changes over 1 + 2 s, fog over 1 s
// (eased in quadratically) and track over 0.25 + 0.5 s, loaded from a fixture scene.
struct ColorScene {
    explicit ColorScene(double frameTime = 0.1) : app({.frameTime = frameTime, .seed = 1}) {
        Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/game/fixtures");
        Engine::Resources::InstallSceneLoader();
        loaded = app.Start("Colors");
        tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        colors = Engine::FindInScene<Game::ColorManager>();
    }
    ~ColorScene() { Engine::SceneManager::Shutdown(); }

    static Color Global(const char* name) { return Shader::GetGlobalColor(Shader::PropertyId(name)); }
    static float Blend(const char* name) { return Shader::GetGlobalFloat(Shader::PropertyId(name)); }
    void Checkpoint() { tube->onHitCheckpoint.Raise(); }
    // Steps frames until `seconds` of the change have gone by.
    void Run(double seconds) { app.Run(static_cast<int>(seconds / app.frameTime() + 0.5)); }

    Engine::Application app;
    bool loaded = false;
    Game::PlayerCharacterTube* tube = nullptr;
    Game::ColorManager* colors = nullptr;
};

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(ColorManager, TheRunStartsInTheFirstSchemeAndCheckpointsCycleThroughTheList) {
    ColorScene scene;
    ASSERT_TRUE(scene.loaded);
    const auto& schemes = scene.colors->colorSchemes();
    ASSERT_EQ(schemes.size(), 3u);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyId("_FogDensity")), 0.02f);
    ExpectColor(ColorScene::Global("_SkyboxColor0"), schemes[0].skyboxColor0.linear(), "start sky 0");
    ExpectColor(ColorScene::Global("_SkyboxColor2"), schemes[1].skyboxColor0.linear(), "start sky 2");
    ExpectColor(ColorScene::Global("_FogColor"), schemes[0].fogColor.linear(), "start fog");
    EXPECT_EQ(ColorScene::Blend("_SkyboxColorBlend"), 0.0f);
    EXPECT_EQ(ColorScene::Blend("_TrackColorBlend"), 0.0f);

    // 1, 2, 0, 1: each change leaves the pair (previous, current) with every blend at 1.
    for (int expected : {1, 2, 0, 1}) {
        const int previous = (expected + 2) % 3;
        scene.Checkpoint();
        EXPECT_EQ(scene.colors->schemeIndex(), expected);
        scene.Run(3.5);
        ExpectColor(ColorScene::Global("_TrackColor0"), schemes[static_cast<size_t>(previous)].trackColor.linear(), "track 0");
        ExpectColor(ColorScene::Global("_TrackColor1"), schemes[static_cast<size_t>(expected)].trackColor.linear(), "track 1");
        ExpectColor(ColorScene::Global("_FogColor"), schemes[static_cast<size_t>(expected)].fogColor.linear(), "fog");
        EXPECT_EQ(ColorScene::Blend("_SkyboxColorBlend"), 1.0f);
        EXPECT_EQ(ColorScene::Blend("_TrackColorBlend"), 1.0f);
    }
}

TEST(ColorManager, EachPartWaitsForItsDelayEasesOverItsDurationAndEndsExactly) {
    ColorScene scene(0.25);
    ASSERT_TRUE(scene.loaded);
    const auto& schemes = scene.colors->colorSchemes();
    scene.Checkpoint();
    // The first frame of the change: the new pair is in place, every blend still at its start,
    // so nothing visible jumps.
    ExpectColor(ColorScene::Global("_SkyboxColor0"), schemes[0].skyboxColor0.linear(), "sky 0 at the start");
    ExpectColor(ColorScene::Global("_SkyboxColor2"), schemes[1].skyboxColor0.linear(), "sky 2 at the start");
    EXPECT_EQ(ColorScene::Blend("_SkyboxColorBlend"), 0.0f);
    ExpectColor(ColorScene::Global("_FogColor"), schemes[0].fogColor.linear(), "fog at the start");

    scene.Run(0.5); // t = 0.5: the sky still waits, the fog is a quarter there, the track half way
    EXPECT_EQ(ColorScene::Blend("_SkyboxColorBlend"), 0.0f);
    EXPECT_NEAR(ColorScene::Blend("_TrackColorBlend"), 0.5f, 1e-5f);
    const Color fog0 = schemes[0].fogColor.linear();
    const Color fog1 = schemes[1].fogColor.linear();
    EXPECT_NEAR(ColorScene::Global("_FogColor").r, fog0.r + (fog1.r - fog0.r) * 0.25f, 1e-5f);
    EXPECT_NEAR(ColorScene::Global("_FogColor").a, fog0.a + (fog1.a - fog0.a) * 0.25f, 1e-5f);

    scene.Run(1.5); // t = 2: the sky half way through its two seconds
    EXPECT_NEAR(ColorScene::Blend("_SkyboxColorBlend"), 0.5f, 1e-5f);
    EXPECT_EQ(ColorScene::Blend("_TrackColorBlend"), 1.0f) << "a part that is done holds its end";
    scene.Run(1.5);
    EXPECT_EQ(ColorScene::Blend("_SkyboxColorBlend"), 1.0f);
}

TEST(ColorManager, AFrameTimeThatOvershootsTheEndStillEndsOnTheExactValues) {
    ColorScene scene(0.7); // 0.7 s frames: t runs 0, 0.7, ... 2.8, past the 3 s end to 3.5
    ASSERT_TRUE(scene.loaded);
    scene.Checkpoint();
    scene.Run(2.8);
    EXPECT_LT(ColorScene::Blend("_SkyboxColorBlend"), 1.0f);
    scene.Run(1.4);
    EXPECT_EQ(ColorScene::Blend("_SkyboxColorBlend"), 1.0f);
    ExpectColor(ColorScene::Global("_FogColor"), scene.colors->colorSchemes()[1].fogColor.linear(), "fog at the end");
}

} // namespace
