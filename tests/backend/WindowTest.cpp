#include "engine/backend/Window.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Testing::ScopedEnvironment;

// Without a display SDL would settle on a driver that shows nothing, and a program would run on
// with no window: opening one says so instead. A hidden window (screenshots) still opens.
TEST(Window, WithoutADisplayAWindowToShowIsRefusedWithOneLineAndAHiddenOneOpens) {
    const ScopedEnvironment x11("DISPLAY", nullptr);
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    Engine::Backend::WindowSettings settings;
    settings.width = 64;
    settings.height = 48;
    std::string error;
    EXPECT_EQ(Engine::Backend::Window::Open(settings, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    settings.hidden = true;
    error.clear();
    EXPECT_NE(Engine::Backend::Window::Open(settings, error), nullptr) << error;
}

} // namespace
