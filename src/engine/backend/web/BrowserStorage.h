#pragma once

#include "engine/services/FileSystem.h"

namespace Engine::Backend {

// The data folder in the browser's storage: the page mounts Emscripten's IndexedDB file system
// at `mountPoint` and fills it from the browser's storage before the game starts; files written
// there live in memory until Flush copies the folder back (asynchronously; a flush asked for
// while one runs follows it).
class BrowserStorage {
public:
    static constexpr const char* mountPoint = "/data";

    BrowserStorage() = delete;

    // The device's file system, noting every change so the frame that made it flushes.
    static FileSystem& files();
    // Copies the folder to the browser's storage now.
    static void Flush();
    // Flushes when something was written since the last flush (the loop asks after each frame,
    // so a save, a preference or a score is in the browser's storage a frame after it is made).
    static void FlushIfWritten();
    static void NoteWritten() { _written = true; }

private:
    static inline bool _written = false;
};

} // namespace Engine::Backend
