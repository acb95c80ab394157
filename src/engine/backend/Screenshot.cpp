/*
 * Draws a frame into an offscreen target that lives only for the call, then copies its pixels out
 * or on into a PNG.
 */
#include "engine/backend/Screenshot.h"

#include "engine/backend/GlRenderTarget.h"
#include "engine/backend/GlRenderer.h"

namespace Engine::Backend {

bool CaptureFrame(GlRenderer& renderer, int width, int height, std::vector<std::uint8_t>& rgba, std::string& error) {
    GlRenderTarget target;
    if (!target.Resize(width, height, error)) {
        return false;
    }
    target.Bind();
    renderer.Render(width, height);
    renderer.FinishFrame();
    target.ReadPixels(rgba);
    // Later drawing must reach the window, as the target is destroyed on return.
    GlRenderTarget::BindWindow();
    return true;
}

bool SaveScreenshot(GlRenderer& renderer, int width, int height, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    // A failed capture skips the file.
    return CaptureFrame(renderer, width, height, rgba, error) && WritePng(path, width, height, rgba, error);
}

} // namespace Engine::Backend
