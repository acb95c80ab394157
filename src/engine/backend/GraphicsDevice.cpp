/*
 * Searches the GL renderer string for known software rasterisers, and uses the answer to pick a
 * sample count when the caller left it open.
 */
#include "engine/backend/GraphicsDevice.h"

#include <GLES3/gl3.h>

#include <string_view>

namespace Engine::Backend {

bool IsSoftwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The string is null without a current context; that counts as a graphics processor.
    if (name == nullptr) {
        return false;
    }
    const std::string_view renderer(name);
    for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (renderer.find(software) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

int AffordableSamples(int asked) {
    if (asked >= 0) {
        return asked;
    }
    return IsSoftwareRasteriser() ? 0 : 4;
}

} // namespace Engine::Backend
