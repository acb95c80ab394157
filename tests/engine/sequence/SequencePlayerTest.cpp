/*
 * Plays sequences built in code against a probe object and checks its value frame by frame. Each
 * test sets up a Stage, adds tracks and clips to its sequence, calls Play and then steps the
 * application, which moves the player on by a quarter of a second per frame. The probe rests at 1,
 * so a return to 1 shows that a play has put things back. A shared log records what the value
 * track was last given and how often it was torn down.
 */
#include "SequenceTestTypes.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/sequence/ActiveSpanTrack.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequencePlayer.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Testing::Probe;
using Testing::ValueClip;
using Testing::ValueTrack;
using Testing::ValueTrackLog;

std::unique_ptr<ValueClip> Value(float value) {
    auto clip = std::make_unique<ValueClip>();
    clip->value = value;
    return clip;
}

// An application of quarter-second frames, a probe at 1 and a player beside it.
struct Stage {
    // The lambda lets the settings be filled in within the initialiser. The application has to
    // come first, because the members below create scene objects as they are initialised.
    Engine::Application app{[] {
        Engine::Application::Settings settings;
        settings.frameTime = 0.25;
        settings.systems = {};
        return settings;
    }()};
    // The stage keeps ownership of the sequence; the player is handed a plain pointer to it in
    // Play.
    std::unique_ptr<Engine::Sequence> sequence{Engine::DataAsset::CreateInstance<Engine::Sequence>()};
    Engine::SceneObject* root = Engine::SceneObject::Create("Stage");
    Probe* probe = Engine::SceneObject::Create("Probe", root->transform())->AddComponent<Probe>();
    Engine::SequencePlayer* player = root->AddComponent<Engine::SequencePlayer>();
    int stops = 0;

    Stage() {
        // The log is shared between tests, so each stage clears it to keep earlier weights and
        // teardown counts out of its own checks.
        ValueTrackLog::Last() = {};
        player->onStopped.Subscribe([this](Engine::SequencePlayer&) { ++stops; });
    }
    // A destructor's body runs before the members are destroyed, so the sequence and the
    // application are still there while the root goes.
    ~Stage() { Engine::Object::DestroyImmediate(root); }

    // Ownership of the track moves to the sequence, and the returned reference lets the caller add
    // clips afterwards. The binding is the name of the object the track drives.
    ValueTrack& AddValueTrack(const char* binding = "Probe") {
        auto track = std::unique_ptr<ValueTrack>(Engine::DataAsset::CreateInstance<ValueTrack>());
        track->SetBinding(binding);
        return static_cast<ValueTrack&>(sequence->AddTrack(std::move(track)));
    }
    void Play() {
        // The sequence is assigned here and not in the constructor, so a test can add its tracks
        // first.
        player->SetSequence(sequence.get());
        player->Play();
    }
};

TEST(SequencePlayer, OverlappingClipsCrossFadeByWeightAndTheLeftOverWeightGoesToTheRestValue) {
    Stage stage;
    ValueTrack& track = stage.AddValueTrack();
    // The first clip covers 0 to 2 s and the second 1.5 to 3.5 s. The overlap alone makes the
    // cross-fade: no easing is set for the end of the first clip or for the second.
    track.AddClip(0.0f, 2.0f, Value(10.0f)).SetEasing(0.5f, 0.0f);
    track.AddClip(1.5f, 2.0f, Value(20.0f));
    stage.Play();

    // time -> probe value: fading in from the rest value 1, on the first clip alone, across the
    // half second both share, on the second alone.
    const float expected[] = {1.0f,  5.5f,  10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 0.5f * 10.0f + 0.5f * 20.0f,
                              20.0f, 20.0f, 20.0f, 20.0f, 20.0f, 20.0f};
    // At 0.25 s the first clip is halfway through its ease-in of 0.5 s, giving 0.5 * 1 + 0.5 * 10
    // = 5.5. Fourteen steps of 0.25 s then reach the end at 3.5 s.
    for (int frame = 0; frame < 14; ++frame) {
        EXPECT_NEAR(stage.probe->value, expected[frame], 1e-5f) << "at " << 0.25f * frame << " s";
        // Frame 7 is 1.75 s, the middle of the overlap, where each clip weighs one half. Local
        // time counts from a clip's own start, so the second clip is at 1.75 - 1.5 = 0.25.
        if (frame == 7) {
            const ValueTrackLog& log = ValueTrackLog::Last();
            ASSERT_EQ(log.weights.size(), 2u);
            EXPECT_FLOAT_EQ(log.weights[0] + log.weights[1], 1.0f);
            EXPECT_FLOAT_EQ(log.localTimes[0], 1.75f);
            EXPECT_FLOAT_EQ(log.localTimes[1], 0.25f);
        }
        stage.app.Step();
    }
    // The play ended at 3.5 s: the rest value is back.
    EXPECT_FALSE(stage.player->isPlaying());
    EXPECT_FLOAT_EQ(stage.probe->value, 1.0f);
    EXPECT_EQ(stage.stops, 1);
}

TEST(SequencePlayer, StopPutsTheRestValuesBackAndNotifiesOnceAndPlayingAgainRewindsWithoutNotifying) {
    Stage stage;
    stage.AddValueTrack().AddClip(0.0f, 4.0f, Value(5.0f));
    stage.Play();
    EXPECT_FLOAT_EQ(stage.probe->value, 5.0f) << "a play evaluates at once";
    stage.app.Run(4);
    EXPECT_FLOAT_EQ(stage.player->time(), 1.0f);

    // Play on a running player goes back to 0 within the same play: nothing is torn down and no
    // stop is reported.
    stage.player->Play();
    EXPECT_FLOAT_EQ(stage.player->time(), 0.0f);
    EXPECT_EQ(stage.stops, 0);
    EXPECT_EQ(ValueTrackLog::Last().teardowns, 0);

    stage.player->Pause();
    stage.app.Run(3);
    EXPECT_FLOAT_EQ(stage.player->time(), 0.0f);
    EXPECT_TRUE(stage.player->isPaused());
    stage.player->Play();
    stage.app.Step();
    EXPECT_FLOAT_EQ(stage.player->time(), 0.25f) << "play after a pause resumes";

    stage.player->Stop();
    // The second Stop finds nothing playing, so the counts below stay at one.
    stage.player->Stop();
    EXPECT_FLOAT_EQ(stage.probe->value, 1.0f);
    EXPECT_EQ(stage.stops, 1);
    EXPECT_EQ(ValueTrackLog::Last().teardowns, 1);
    // Further frames must not bring the stopped sequence's value of 5 back.
    stage.app.Run(4);
    EXPECT_FLOAT_EQ(stage.probe->value, 1.0f);
}

TEST(SequencePlayer, HoldStaysOnTheLastFrameUntilStopped) {
    Stage stage;
    stage.AddValueTrack().AddClip(0.0f, 0.5f, Value(7.0f));
    stage.player->SetWrapMode(Engine::SequenceWrapMode::Hold);
    stage.Play();
    // Eight frames are 2 s, well past the clip's end at 0.5 s. Time stays at the end, and the clip
    // still applies there.
    stage.app.Run(8);
    EXPECT_TRUE(stage.player->isPlaying());
    EXPECT_FLOAT_EQ(stage.player->time(), 0.5f);
    EXPECT_FLOAT_EQ(stage.probe->value, 7.0f);
    EXPECT_EQ(stage.stops, 0);
    stage.player->Stop();
    EXPECT_FLOAT_EQ(stage.probe->value, 1.0f);
    EXPECT_EQ(stage.stops, 1);
}

TEST(SequencePlayer, AClipWithoutALengthTakesItsContentsAndAStopFromTheHandlerCanPlayAgain) {
    Stage stage;
    auto clip = Value(3.0f);
    clip->ownDuration = 0.75f;
    // A length of 0 asks for the content's own duration, here 0.75 s. The clip on the second track
    // has none set and falls back to the default.
    stage.AddValueTrack().AddClip(0.0f, 0.0f, std::move(clip));
    stage.AddValueTrack().AddClip(0.0f, 0.0f, Value(4.0f));
    EXPECT_FLOAT_EQ(stage.sequence->tracks()[0]->duration(), 0.75f);
    EXPECT_FLOAT_EQ(stage.sequence->duration(), Engine::SequenceClipAsset::defaultClipDuration);

    int replays = 0;
    // The stage's own handler was subscribed earlier and goes on counting. This one restarts the
    // player on the first stop only, so the second play runs out and ends for good.
    stage.player->onStopped.Subscribe([&](Engine::SequencePlayer& player) {
        if (replays++ == 0) {
            player.Play();
        }
    });
    stage.Play();
    // Four frames are enough to finish a play, as the single stop counted here shows, and the same
    // number finishes the replay.
    stage.app.Run(4);
    EXPECT_EQ(stage.stops, 1);
    EXPECT_TRUE(stage.player->isPlaying());
    stage.app.Run(4);
    EXPECT_EQ(stage.stops, 2);
    EXPECT_FALSE(stage.player->isPlaying());
}

TEST(SequencePlayer, ADestroyedBindingIsSkippedAndDestroyingThePlayerTearsDownWithoutNotifying) {
    Stage stage;
    stage.AddValueTrack().AddClip(0.0f, 4.0f, Value(5.0f));
    stage.Play();
    stage.app.Step();
    Engine::Object::Destroy(stage.probe->sceneObject());
    stage.app.Run(2);
    // The track goes on being evaluated without its object. The check asks for at least one such
    // frame, so it does not depend on exactly when the destruction takes effect.
    EXPECT_GE(ValueTrackLog::Last().framesWithoutBinding, 1);

    Engine::Object::Destroy(stage.player);
    stage.app.Step();
    EXPECT_EQ(ValueTrackLog::Last().teardowns, 1);
    // Teardown and the stop notification are separate: removing the player does the first without
    // the second.
    EXPECT_EQ(stage.stops, 0);
}

TEST(SequencePlayer, AnActiveSpanTrackShowsItsObjectForTheClipsSpanAndPutsItBack) {
    Stage stage;
    Engine::SceneObject* banner = Engine::SceneObject::Create("Banner", stage.root->transform());
    auto track = std::unique_ptr<Engine::ActiveSpanTrack>(
        Engine::DataAsset::CreateInstance<Engine::ActiveSpanTrack>());
    track->SetBinding("Banner");
    track->AddClip(0.5f, 0.5f, std::unique_ptr<Engine::ActiveSpanClip>(
                                   Engine::DataAsset::CreateInstance<Engine::ActiveSpanClip>()));
    stage.sequence->AddTrack(std::move(track));
    // This track stretches the play to 2 s. With the banner's clip alone it would end at 1 s, and
    // there would be no frames to show the banner hidden after its span.
    stage.AddValueTrack().AddClip(0.0f, 2.0f, Value(2.0f));
    stage.Play();
    // The span runs from 0.5 to 1 s and leaves out its end: frames 2 and 3 show the banner, and
    // frame 4, at 1 s, hides it again.
    const bool expected[] = {false, false, true, true, false, false, false, false};
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_EQ(banner->activeSelf(), expected[frame]) << "at " << 0.25f * frame << " s";
        stage.app.Step();
    }
    EXPECT_TRUE(banner->activeSelf()) << "back as it was before the play";
}

TEST(SequencePlayer, SteadyFramesOfAPlayAllocateNothing) {
    Stage stage;
    for (int i = 0; i < 4; ++i) {
        ValueTrack& track = stage.AddValueTrack();
        track.AddClip(0.0f, 30.0f, Value(2.0f));
        track.AddClip(10.0f, 30.0f, Value(3.0f));
    }
    stage.Play();
    // The first second is left uncounted, so that whatever the start of a play needs is already
    // allocated.
    stage.app.Run(4);
    Testing::AllocationCounter counter;
    // These 100 frames run from 1 to 26 s and pass the start of the second clips at 10 s, so a
    // clip coming in must not allocate either.
    stage.app.Run(100);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_TRUE(stage.player->isPlaying());
    // 26 s in: the first clip fades out over the 20 s they share, the second fades in.
    EXPECT_NEAR(stage.probe->value, 0.2f * 2.0f + 0.8f * 3.0f, 1e-4f);
}

} // namespace
