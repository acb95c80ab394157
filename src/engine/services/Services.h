#pragma once

namespace Engine {

// The platform services as a whole.
class Services {
public:
    // Ends the services' launch, as a clean exit does: stored preferences are flushed and read
    // again on next use, calls waiting for the main thread are dropped, and the installed
    // game-services client and analytics service are closed (the local ones come back on next
    // use). With StartupHook::ShutDownAll, this is how a test starts a new launch in-process.
    static void ShutDown();
};

} // namespace Engine
