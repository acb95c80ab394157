#include "app/chute/ThrowawayDataFolder.h"

#include "engine/core/StartupHook.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"

#include <unistd.h>

namespace Chute {

namespace fs = std::filesystem;

ThrowawayDataFolder::ThrowawayDataFolder(const std::string& purpose) : _previous(Engine::DataFolder::path()) {
    // Preferences read from the previous folder must not follow into this one.
    Engine::Preferences::Unload();
    std::error_code ignored;
    _path = fs::temp_directory_path(ignored) / ("chute-" + purpose + "-" + std::to_string(::getpid()));
    fs::remove_all(_path, ignored);
    Engine::DataFolder::SetPath(_path.string());
}

ThrowawayDataFolder::~ThrowawayDataFolder() {
    // What the services still hold is written now, into this folder, before it goes.
    Engine::StartupHook::ShutDownAll();
    Engine::Services::ShutDown();
    Engine::DataFolder::SetPath(_previous);
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

} // namespace Chute
