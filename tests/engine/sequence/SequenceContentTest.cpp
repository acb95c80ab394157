/*
 * Runs sequences that come from content files instead of being built in code. One test starts a
 * fixture scene and follows a player as it drives other objects, one clones a loaded sequence and
 * writes the clone back out as JSON, and one loads broken files to check their error messages. All
 * of them resolve paths against the fixtures directory set in SetUp, and what they loaded is
 * released in TearDown.
 */
#include "SequenceTestTypes.h"

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sequence/ActiveSpanTrack.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequencePlayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Testing::Probe;
using Testing::ValueClip;

class SequenceContent : public ::testing::Test {
protected:
    void SetUp() override { Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/engine/sequence/fixtures"); }
    void TearDown() override { Engine::Resources::UnloadAll(); }
};

TEST_F(SequenceContent, APlayerInAFixtureSceneDrivesItsObjectsByReferenceAndByName) {
    Engine::Application::Settings settings;
    // Quarter-second frames are exact in binary floating point, so the times compared below gather
    // no rounding error.
    settings.frameTime = 0.25;
    settings.systems = {};
    Engine::Application app(settings);
    ASSERT_TRUE(app.Start("Blink"));
    auto* probe = Engine::FindInScene<Probe>();
    auto* player = Engine::FindInScene<Engine::SequencePlayer>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(player, nullptr);
    Engine::SceneObject* banner = player->transform()->Find("Banner")->sceneObject();
    EXPECT_TRUE(player->isPlaying()) << "plays when created";
    EXPECT_FLOAT_EQ(player->duration(), 1.5f);

    // time -> lamp value (fading in from 1 over half a second from 0.5 s, to 9) and banner.
    const float values[] = {1.0f, 1.0f, 1.0f, 5.0f, 9.0f, 9.0f};
    const bool shown[] = {false, false, false, false, true, true};
    for (int frame = 0; frame < 6; ++frame) {
        // The check comes before the step, so frame 0 sees the state right after the start. At
        // 0.75 s the fade is halfway: 0.5 * 1 + 0.5 * 9 = 5.
        EXPECT_NEAR(probe->value, values[frame], 1e-5f) << "at " << 0.25f * frame << " s";
        EXPECT_EQ(banner->activeSelf(), shown[frame]) << "at " << 0.25f * frame << " s";
        app.Step();
    }
    // Six steps of 0.25 s reach the duration of 1.5 s, which ends the play and puts the lamp back
    // to its value of 1.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(probe->value, 1.0f);
    EXPECT_FALSE(banner->activeSelf()) << "the track leaves it inactive after the play";
}

TEST_F(SequenceContent, ASequenceOwnsItsTracksAndClipsAndClonesAndWritesThemWhole) {
    auto* sequence = Engine::Resources::Load<Engine::Sequence>("data/Blink");
    ASSERT_NE(sequence, nullptr);
    ASSERT_EQ(sequence->tracks().size(), 2u);
    const auto* clip = dynamic_cast<const ValueClip*>(sequence->tracks()[0]->clips()[0].content());
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->value, 9.0f);

    Engine::Sequence* copy = Engine::Clone(sequence);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->tracks().size(), 2u);
    const Engine::SequenceClipAsset* copied = copy->tracks()[0]->clips()[0].content();
    // A clone that shared its clips would pass the value check below, so the pointers are compared
    // as well.
    EXPECT_NE(copied, clip) << "the copy has clips of its own";
    EXPECT_FLOAT_EQ(dynamic_cast<const ValueClip&>(*copied).value, 9.0f);
    EXPECT_EQ(dynamic_cast<const Engine::ActiveSpanTrack&>(*copy->tracks()[1]).afterPlay(),
              Engine::ActiveSpanTrack::AfterPlay::Inactive);

    std::string written;
    std::string error;
    // The clone is written, not the loaded original, so this also shows that the copied tracks and
    // clips are complete enough to serialise.
    ASSERT_TRUE(Engine::SceneFile::WriteDataAsset(*copy, written, error)) << error;
    const auto json = nlohmann::ordered_json::parse(written);
    const auto& track = json["fields"]["_tracks"][1];
    EXPECT_EQ(track["type"], "ActiveSpanTrack");
    EXPECT_EQ(track["fields"]["_afterPlay"], "Inactive");
    // Owned objects are nested inside the field that holds them, each with its type name and its
    // own fields.
    EXPECT_EQ(track["fields"]["_clips"][0]["_content"]["type"], "ActiveSpanClip");
    EXPECT_EQ(json["fields"]["_tracks"][0]["fields"]["_clips"][0]["_content"]["fields"]["value"], 9.0);
    // The clone belongs to this test, while the loaded sequence is left to UnloadAll in TearDown.
    Engine::Object::DestroyImmediate(copy);
}

TEST_F(SequenceContent, AnOwnedObjectOfAnUnknownOrUnfittingTypeIsAnErrorNamingTheField) {
    // The cases are a type name that does not exist, a real asset type in a field of another kind,
    // and a misspelt field two levels down. The last shows that the reported path follows the
    // nesting.
    const std::pair<const char*, const char*> cases[] = {
        {"data/broken/UnknownTrack", "Sequence._tracks[0]: \"NoSuchTrack\" is not a data asset type"},
        {"data/broken/ClipAsTrack", "Sequence._tracks[0]: \"ActiveSpanClip\" is not of the kind this field holds"},
        {"data/broken/MisspeltClipField", "Sequence._tracks[0]._clips[0]._content.x: unknown field"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_EQ(Engine::Resources::Load<Engine::Sequence>(path, &error), nullptr) << path;
        // The message is searched for as a part of the error, so the error may hold more text
        // around it.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace
