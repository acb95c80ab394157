#pragma once

#include "engine/services/GameServicesClient.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A game-services client whose sign-in does what it is told (succeed or fail, at once, a frame
// later or when asked) and that records every call: for tests and scripted headless runs.
class ScriptedGameServicesClient final : public GameServicesClient {
public:
    enum class Answer {
        AtOnce,    // the handler runs inside Authenticate
        NextFrame, // the handler runs between frames, on the main thread
        WhenAsked, // the handler waits for AnswerWaiting()
    };

    bool authenticateSucceeds = true;
    Answer answer = Answer::NextFrame;

    void Activate() override { ++activations; }
    void Authenticate(AuthenticateHandler handler) override;
    bool IsAuthenticated() const override { return authenticated; }
    void SignOut() override {
        ++signOuts;
        authenticated = false;
    }
    void ReportScore(std::int64_t score, std::string_view leaderboardId) override {
        reportedScores.emplace_back(score, std::string(leaderboardId));
    }
    void ShowLeaderboard() override { ++leaderboardShows; }

    // Answers every sign-in waiting under Answer::WhenAsked.
    void AnswerWaiting();

    bool authenticated = false;
    int activations = 0;
    int authentications = 0;
    int signOuts = 0;
    int leaderboardShows = 0;
    std::vector<std::pair<std::int64_t, std::string>> reportedScores;

private:
    void Complete(const AuthenticateHandler& handler);

    std::vector<AuthenticateHandler> _waiting;
    // Expires with the client, so an answer posted for the next frame never reaches a client
    // that was replaced in between.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Engine
