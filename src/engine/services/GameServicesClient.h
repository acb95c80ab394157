#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine {

// The online game services (sign-in and leaderboards) as the game uses them. On Android this is
// the platform's game services; on the desktop a local profile and a leaderboard on disk; in
// tests a scripted client. Every call comes from the main thread, and every completion handler
// runs on it, once.
class GameServicesClient {
public:
    using AuthenticateHandler = std::function<void(bool success)>;

    virtual ~GameServicesClient() = default;

    // Makes this client the back end for sign-in and leaderboards; before any other call.
    virtual void Activate() = 0;
    // Signs the local user in; the handler receives the outcome later, on the main thread.
    virtual void Authenticate(AuthenticateHandler handler) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
    // The outcome is never reported: a failed report is the client's own business.
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId) = 0;
    // Opens the platform's own leaderboard screen over the game.
    virtual void ShowLeaderboard() = 0;
};

} // namespace Engine
