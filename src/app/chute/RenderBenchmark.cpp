#include "app/chute/RenderBenchmark.h"

#include "engine/backend/GlRenderTarget.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <ostream>

namespace Chute {

int RunRenderBenchmark(const std::string& scene, const ChuteOptions& options, int width, int height,
                       std::ostream& out, std::ostream& err) {
    std::string error;
    Engine::Backend::WindowSettings settings;
    settings.hidden = true;
    settings.width = width;
    settings.height = height;
    auto window = Engine::Backend::Window::Open(settings, error);
    Engine::Backend::GlRenderer renderer;
    Engine::Backend::GlRenderTarget target;
    if (window == nullptr || !renderer.Start(error) || !target.Resize(width, height, error)) {
        err << "chute: " << error << '\n';
        return 1;
    }
    Engine::Screen::SetResolution(width, height);
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = options.seed});
    if (!app.Start(scene)) {
        err << "chute: the scene \"" << scene << "\" did not load\n";
        return 1;
    }
    // A second of the game first, so what it lays out when it starts is in place.
    app.Run(60);
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) {
        err << "chute: the scene \"" << scene << "\" has no camera to fly\n";
        return 1;
    }
    Engine::Transform* pose = camera->transform();
    const Engine::Vector3 start = pose->position();
    const Engine::Quaternion heading = pose->rotation();

    const int frames = std::max(1, options.frames.value_or(ChuteOptions::defaultBenchFrames));
    target.Bind();
    // One frame outside the timing: the first upload of every mesh is not what a frame costs.
    renderer.Render(width, height);
    renderer.FinishFrame();

    using Clock = std::chrono::steady_clock;
    double drawCalls = 0.0;
    double triangles = 0.0;
    Clock::duration spent{};
    for (int frame = 0; frame < frames; ++frame) {
        // The flight starts over every defaultBenchFrames, so however many frames are asked for
        // it stays over the stretch of track the scene laid (the game is not stepped to lay more).
        const float t = static_cast<float>(frame % ChuteOptions::defaultBenchFrames) / 60.0f;
        const Engine::Vector3 sway(1.5f * std::sin(t * 0.9f), 0.4f * std::sin(t * 0.5f), 6.0f * t);
        pose->SetPositionAndRotation(start + heading * sway,
                                     heading * Engine::Quat::Euler(Engine::Vector3(0.0f, 10.0f * std::sin(t * 0.7f), 0.0f)));
        const auto begin = Clock::now();
        renderer.Render(width, height);
        renderer.FinishFrame();
        spent += Clock::now() - begin;
        drawCalls += renderer.lastFrame().drawCalls;
        triangles += renderer.lastFrame().triangles;
    }
    Engine::Backend::GlRenderTarget::BindWindow();

    const double seconds = std::chrono::duration<double>(spent).count();
    const double perFrame = seconds / frames;
    out << std::fixed << std::setprecision(1) << "render benchmark \"" << scene << "\": " << frames << " frames at "
        << width << "x" << height << ": " << (perFrame > 0.0 ? 1.0 / perFrame : 0.0) << " fps ("
        << std::setprecision(2) << perFrame * 1000.0 << " ms a frame), " << std::setprecision(0)
        << drawCalls / frames << " draw calls and " << triangles / frames << " triangles a frame\n";
    return 0;
}

} // namespace Chute
