/*
 * Plays out sign-ins as a test dictates: Authenticate counts the call and lets `answer` choose
 * when Complete runs. The outcome is read at that moment, so authenticateSucceeds can still be
 * changed while a handler waits.
 */
#include "engine/services/ScriptedGameServicesClient.h"

#include "engine/services/MainThread.h"

namespace Engine {

void ScriptedGameServicesClient::Complete(const AuthenticateHandler& handler) {
    if (authenticateSucceeds) {
        authenticated = true;
    }
    if (handler) {
        handler(authenticateSucceeds);
    }
}

void ScriptedGameServicesClient::Authenticate(AuthenticateHandler handler) {
    ++authentications;
    switch (answer) {
    case Answer::AtOnce:
        Complete(handler);
        break;
    case Answer::NextFrame:
        MainThread::Post([this, alive = std::weak_ptr<int>(_alive), handler = std::move(handler)] {
            if (!alive.expired()) {
                Complete(handler);
            }
        });
        break;
    case Answer::WhenAsked:
        _waiting.push_back(std::move(handler));
        break;
    }
}

void ScriptedGameServicesClient::AnswerWaiting() {
    std::vector<AuthenticateHandler> waiting;
    // Swapped out first, so a handler that signs in again joins a fresh list instead of changing
    // the one being walked.
    waiting.swap(_waiting);
    for (const AuthenticateHandler& handler : waiting) {
        Complete(handler);
    }
}

} // namespace Engine
