/*
 * Tests sign-in, sign-out and the leaderboard on two game services clients: a scripted one that
 * answers when told to, and the local one behind GameServices::client(). Authenticate takes a
 * callback, and app.Step() runs the frames in which delayed answers arrive. The tests therefore
 * look at the outcome before and after a step, and check that an answer is dropped once its client
 * is gone or has signed out.
 */
#include "support/ServicesTestSupport.h"

#include "engine/core/Application.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/MainThread.h"
#include "engine/services/ScriptedGameServicesClient.h"
#include "engine/services/Services.h"
#include "engine/services/UtcClock.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::ScriptedGameServicesClient;
using Testing::TemporaryDataFolder;

class GameServicesClientTest : public ::testing::Test {
protected:
    // The shutdown gives each test a new client, so a sign-in from an earlier test cannot carry
    // over.
    GameServicesClientTest() { Engine::Services::ShutDown(); }
    ~GameServicesClientTest() override { Engine::Services::ShutDown(); }
    TemporaryDataFolder folder;
    Engine::Application app;
};

TEST_F(GameServicesClientTest, TheScriptedClientAnswersAsToldOnTheMainThread) {
    struct Case {
        ScriptedGameServicesClient::Answer answer;
        bool succeeds;
    };
    for (const Case c : {Case{ScriptedGameServicesClient::Answer::AtOnce, true},
                         Case{ScriptedGameServicesClient::Answer::NextFrame, true},
                         Case{ScriptedGameServicesClient::Answer::NextFrame, false},
                         Case{ScriptedGameServicesClient::Answer::WhenAsked, true}}) {
        ScriptedGameServicesClient client;
        client.answer = c.answer;
        client.authenticateSucceeds = c.succeeds;
        std::vector<bool> outcomes;
        client.Authenticate([&](bool success) { outcomes.push_back(success); });
        const bool atOnce = c.answer == ScriptedGameServicesClient::Answer::AtOnce;
        // Just the AtOnce answer arrives inside the call. NextFrame needs the step below, and
        // WhenAsked stays out even after that step, until AnswerWaiting releases it.
        EXPECT_EQ(outcomes.size(), atOnce ? 1u : 0u);
        app.Step();
        if (c.answer == ScriptedGameServicesClient::Answer::WhenAsked) {
            EXPECT_TRUE(outcomes.empty());
            client.AnswerWaiting();
        }
        app.Step();
        // Comparing the whole list also catches an answer delivered twice, since two steps have
        // run by now.
        EXPECT_EQ(outcomes, std::vector<bool>{c.succeeds});
        EXPECT_EQ(client.IsAuthenticated(), c.succeeds);
    }
}

TEST_F(GameServicesClientTest, AnAnswerForAReplacedClientIsDropped) {
    auto client = std::make_unique<ScriptedGameServicesClient>();
    bool answered = false;
    client->Authenticate([&](bool) { answered = true; });
    // Destroyed between the request and the step that would have delivered the answer, so the
    // callback must not run.
    client.reset();
    app.Step();
    EXPECT_FALSE(answered);
}

TEST_F(GameServicesClientTest, TheLocalClientSignsInAProfileAndShowsTheTopTenWithDates) {
    Engine::GameServicesClient& client = Engine::GameServices::client();
    client.Activate();
    std::optional<bool> outcome;
    client.Authenticate([&](bool success) { outcome = success; });
    EXPECT_FALSE(outcome.has_value()); // answers between frames, never inside the call
    app.Step();
    EXPECT_EQ(outcome, true);
    EXPECT_TRUE(client.IsAuthenticated());

    // Twelve scores for ten places: 3 and 5 drop out, which leaves 90 at the front and 7 at the
    // back.
    for (int score : {5, 80, 12, 3, 90, 41, 66, 7, 23, 54, 18, 77}) {
        client.ReportScore(score, "distance");
    }
    std::vector<Engine::LeaderboardEntry> shown;
    // The event is static and outlives this test, while the handler refers to the local list, so
    // it has to be unsubscribed before the test returns.
    const auto id = Engine::LocalGameServicesClient::onShowLeaderboard.Subscribe(
        [&](std::span<const Engine::LeaderboardEntry> entries, bool) { shown.assign(entries.begin(), entries.end()); });
    client.ShowLeaderboard();
    Engine::LocalGameServicesClient::onShowLeaderboard.Unsubscribe(id);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front().score, 90);
    EXPECT_EQ(shown.back().score, 7);
    // A date left unset would not lie after the Unix epoch.
    EXPECT_GT(shown.front().reportedAt, Engine::UtcClock::unixEpochTicks);

    client.SignOut();
    EXPECT_FALSE(client.IsAuthenticated());
}

TEST_F(GameServicesClientTest, SigningOutBeforeTheLocalAnswerCancelsIt) {
    Engine::GameServicesClient& client = Engine::GameServices::client();
    bool answered = false;
    client.Authenticate([&](bool) { answered = true; });
    // Signing out comes before the step, while the answer is still pending; the step then has
    // nothing to deliver.
    client.SignOut();
    app.Step();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(client.IsAuthenticated());
}

} // namespace
