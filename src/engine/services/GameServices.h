#pragma once

#include "engine/services/GameServicesClient.h"

#include <memory>

namespace Engine {

// The game-services client the game talks to. The desktop's local client unless the program or
// a test installs another; it lives until it is replaced or the services shut down.
class GameServices {
public:
    static GameServicesClient& client();
    // Null goes back to the local client (made on next use).
    static void SetClient(std::unique_ptr<GameServicesClient> client);
};

} // namespace Engine
