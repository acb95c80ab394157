/*
 * Plays a sequence loaded from fixture content and checks what its tween tracks write to a canvas
 * group and a rectangle. The fixture class owns the application; each test calls Load first, which
 * starts the scene and finds the player and its two targets. One test follows the values frame by
 * frame and through Stop, the other checks that steady playback allocates no memory.
 */
#include "TweenTestSupport.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

// The HUD fixture: a panel that fades in over its first second while its card slides up 100
// units from half a second on, easing out.
class SequenceTweenTracks : public ::testing::Test {
protected:
    SequenceTweenTracks() : app(Settings()) {
        Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/tweening/fixtures");
    }
    // Content is unloaded while the application still exists, since members are destroyed after
    // this body has run.
    ~SequenceTweenTracks() override { Engine::Resources::UnloadAll(); }

    // Static, because the constructor calls it to build `app` before the other members are
    // initialised.
    static Engine::Application::Settings Settings() {
        Engine::Application::Settings settings;
        settings.frameTime = 0.25;
        settings.systems = {};
        return settings;
    }

    // Kept out of the constructor because gtest's ASSERT macros return from the function and
    // cannot be used there.
    void Load() {
        ASSERT_TRUE(app.Start("Hud"));
        player = Engine::FindInScene<Engine::SequencePlayer>();
        ASSERT_NE(player, nullptr);
        panel = player->transform()->Find("Panel")->sceneObject()->GetComponent<Engine::CanvasGroup>();
        card = Engine::RectTransform::Of(player->transform()->Find("Panel/Card"));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(card, nullptr);
        player->onStopped.Subscribe([this](Engine::SequencePlayer&) { ++stops; });
    }

    Engine::Application app;
    Engine::SequencePlayer* player = nullptr;
    Engine::CanvasGroup* panel = nullptr;
    Engine::RectTransform* card = nullptr;
    int stops = 0;
};

TEST_F(SequenceTweenTracks, ASequenceFromContentFadesACanvasGroupAndSlidesARectangle) {
    Load();
    EXPECT_FLOAT_EQ(player->duration(), 1.5f);
    EXPECT_FLOAT_EQ(card->anchoredPosition().y, -50.0f);
    player->Play();

    struct Expected {
        float alpha;
        float cardY;
    };
    const Expected expected[] = {
        {0.0f, -50.0f},  {0.25f, -50.0f}, {0.5f, -50.0f}, {0.75f, -50.0f + 100.0f * 0.4375f},
        {1.0f, 25.0f},   {1.0f, 43.75f},  {1.0f, 50.0f},  {1.0f, 50.0f},
    };
    // Values are read before each Step, so row 0 is the state straight after Play. The card's clip
    // starts at 0.5 s; at 0.75 s it is a quarter through, and the quadratic ease-out gives -50 +
    // 100 * 0.4375 = -6.25.
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_NEAR(panel->alpha(), expected[frame].alpha, 1e-5f) << "at " << 0.25f * frame << " s";
        EXPECT_NEAR(card->anchoredPosition().y, expected[frame].cardY, 1e-4f) << "at " << 0.25f * frame << " s";
        EXPECT_NEAR(card->anchoredPosition().x, 0.0f, 1e-5f);
        app.Step();
    }
    EXPECT_TRUE(player->isPlaying()) << "held on its last frame";
    EXPECT_EQ(stops, 0);

    player->Stop();
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
    // Stop puts the card back from 50 to the -50 it had before playing, and only now does
    // onStopped fire.
    EXPECT_NEAR(card->anchoredPosition().y, -50.0f, 1e-4f);
    EXPECT_EQ(stops, 1);
}

TEST_F(SequenceTweenTracks, SteadyFramesWithAPlayingSequenceAndRunningTweensAllocateNothing) {
    Load();
    player->Play();
    Testing::RecordingTween tween;
    // A list of times growing with each update would allocate by itself.
    tween.recordTimes = false;
    int laps = 0;
    std::function<void()> lap = [&] {
        ++laps;
        tween.Start(Testing::LinearValues(0.6f), [&lap] { lap(); });
    };
    lap();
    // Two seconds of warm-up take the sequence past its 1.5 s end and the tween through several
    // restarts before counting begins.
    app.Run(8);
    Testing::AllocationCounter counter;
    app.Run(240);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_TRUE(player->isPlaying());
    // A 0.6 s lap ends on its third 0.25 s frame, so 240 frames make about 80 laps.
    EXPECT_GT(laps, 70);
}

} // namespace
