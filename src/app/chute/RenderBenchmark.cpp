#include "app/chute/RenderBenchmark.h"

#include "app/chute/RunSeeds.h"
#include "engine/backend/GlRenderTarget.h"
#include "engine/backend/GraphicsDevice.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/GlShaderSources.h"
#include "engine/backend/Window.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderNames.h"
#include "game/play/Autopilot.h"
#include "game/tube/PlayerCharacterTube.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace Chute {
namespace {

using Clock = std::chrono::steady_clock;

// Times `frames` renders into `target`, calling `before` ahead of each outside the timing. Each
// frame's samples are folded (a window does that when it shows the frame, so it is part of what a
// frame costs) and the frame is finished on the device before the next is timed.
RenderBenchmarkResult TimeFrames(Engine::Backend::GlRenderer& renderer, const Engine::Backend::GlRenderTarget& target,
                                 int width, int height, int frames, const std::function<void(int)>& before) {
    RenderBenchmarkResult result;
    Clock::duration spent{};
    for (int frame = 0; frame < frames; ++frame) {
        before(frame);
        const auto begin = Clock::now();
        renderer.Render(width, height);
        target.Resolve();
        renderer.FinishFrame();
        spent += Clock::now() - begin;
        result.drawCalls += renderer.lastFrame().drawCalls;
        result.triangles += renderer.lastFrame().triangles;
    }
    result.frames = frames;
    result.seconds = std::chrono::duration<double>(spent).count();
    result.framesPerSecond = result.seconds > 0.0 ? frames / result.seconds : 0.0;
    result.drawCalls /= frames;
    result.triangles /= frames;
    return result;
}

// The flight: forward along the camera's view at 6 m/s from where the scene put it, swaying and
// turning gently, starting over every defaultBenchFrames (30 m) so it stays over the track the
// scene laid (the game is not stepped to lay more).
RenderBenchmarkResult Fly(Engine::Backend::GlRenderer& renderer, const Engine::Backend::GlRenderTarget& target,
                          int width, int height, int frames) {
    Engine::Transform* pose = Engine::Camera::main()->transform();
    const Engine::Vector3 start = pose->position();
    const Engine::Quaternion heading = pose->rotation();
    return TimeFrames(renderer, target, width, height, frames, [&](int frame) {
        const float t = static_cast<float>(frame % ChuteOptions::defaultBenchFrames) / 60.0f;
        const Engine::Vector3 sway(1.5f * Engine::Scalar::Sin(t * 0.9f), 0.4f * Engine::Scalar::Sin(t * 0.5f), 6.0f * t);
        pose->SetPositionAndRotation(start + heading * sway,
                                     heading * Engine::Quat::Euler(Engine::Vector3(0.0f, 10.0f * Engine::Scalar::Sin(t * 0.7f), 0.0f)));
    });
}

// A grid of about `triangles` triangles facing a camera at the origin that looks along +z, a
// little larger than its view: every pixel drawn once, in one draw.
std::unique_ptr<Engine::Mesh> FloorMesh(int triangles, float verticalFieldOfView, float aspect) {
    const int cells = std::max(1, triangles / 2);
    const int rows = std::max(1, static_cast<int>(std::lround(std::sqrt(cells / aspect))));
    const int columns = std::max(1, cells / rows);
    constexpr float distance = 10.0f;
    const float halfHeight = 1.1f * distance * Engine::Scalar::Tan(verticalFieldOfView * Engine::Scalar::Deg2Rad * 0.5f);
    const float halfWidth = halfHeight * aspect;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Color> colors;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            vertices.emplace_back(-halfWidth + 2.0f * halfWidth * static_cast<float>(column) / static_cast<float>(columns),
                                  -halfHeight + 2.0f * halfHeight * static_cast<float>(row) / static_cast<float>(rows),
                                  distance);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            colors.emplace_back(0.5f, 0.6f, 0.7f, 1.0f);
        }
    }
    std::vector<int> indices;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int bottomLeft = row * (columns + 1) + column;
            const int topLeft = bottomLeft + columns + 1;
            // Clockwise as the camera sees them: the front faces.
            indices.insert(indices.end(), {bottomLeft, topLeft, topLeft + 1, topLeft + 1, bottomLeft + 1, bottomLeft});
        }
    }
    auto mesh = std::make_unique<Engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    mesh->SetTriangles(indices);
    return mesh;
}

// The floor of a frame of `triangles` triangles: one draw of that many over the whole screen
// with the cheapest mesh program (lit per vertex), and nothing else.
RenderBenchmarkResult MeasureFloor(Engine::Backend::GlRenderer& renderer, const Engine::Backend::GlRenderTarget& target,
                                   int width, int height, int triangles, int frames) {
    Engine::Application floor({.frameTime = 1.0 / 60.0, .seed = 0});
    renderer.DrawEverything();
    renderer.LeaveOut(Engine::Backend::skyBackgroundProgram);
    Engine::SceneObject* eye = Engine::SceneObject::Create("Floor camera");
    Engine::Camera* camera = eye->AddComponent<Engine::Camera>();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const std::unique_ptr<Engine::Mesh> mesh = FloorMesh(triangles, camera->FieldOfViewAt(aspect), aspect);
    const std::unique_ptr<Engine::Material> material(
        Engine::Material::Create(Engine::Shader::Find(Engine::ShaderNames::land)));
    Engine::SceneObject* object = Engine::SceneObject::Create("Floor");
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.get());
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material.get());
    renderer.Render(width, height);
    renderer.FinishFrame();
    RenderBenchmarkResult result = TimeFrames(renderer, target, width, height, frames, [](int) {});
    renderer.DrawEverything();
    Engine::SceneManager::Shutdown();
    return result;
}

float GameDistance() {
    const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    return tube != nullptr ? tube->totalDistanceTraveled() : 0.0f;
}

} // namespace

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
    if (window == nullptr || !renderer.Start(error) || !target.Resize(width, height, Engine::Backend::AffordableSamples(options.samples), error)) {
        err << "chute: " << error << '\n';
        return 1;
    }
    for (const std::string& program : options.leaveOut) {
        if (!renderer.LeaveOut(program)) {
            err << "chute: --leave-out names no program: \"" << program << "\"\n";
            return 1;
        }
    }
    Engine::Screen::SetResolution(width, height);
    RenderBenchmarkResult measured;
    float fromDistance = 0.0f;
    float toDistance = 0.0f;
    {
        // Ridden, the run is the one `chute --seed S --autopilot` rides.
        std::optional<RunSeeds> seeds;
        if (options.autopilot) {
            seeds.emplace(options.seed);
        }
        Engine::Application app({.frameTime = 1.0 / 60.0, .seed = options.seed});
        if (!app.Start(scene)) {
            err << "chute: the scene \"" << scene << "\" did not load\n";
            return 1;
        }
        if (Engine::Camera::main() == nullptr) {
            err << "chute: the scene \"" << scene << "\" has no camera to " << (options.autopilot ? "draw with" : "fly")
                << '\n';
            return 1;
        }
        target.Bind();
        if (options.autopilot) {
            auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
            if (pilot == nullptr) {
                err << "chute: the scene \"" << scene << "\" has no autopilot to ride it\n";
                return 1;
            }
            pilot->SetEnabled(true);
            // The run without drawing up to the stretch that is timed, then that stretch live.
            const int total = std::max(1, options.frames.value_or(ChuteOptions::defaultBenchFrames));
            const int timed = std::min(total, ChuteOptions::defaultBenchFrames);
            app.Run(total - timed);
            fromDistance = GameDistance();
            measured = TimeFrames(renderer, target, width, height, timed, [&](int) { app.Step(); });
            toDistance = GameDistance();
        } else {
            // A second of the game first, so what it lays out when it starts is in place.
            app.Run(60);
            // One frame outside the timing: the first upload of every mesh is not what a frame costs.
            renderer.Render(width, height);
            renderer.FinishFrame();
            measured = Fly(renderer, target, width, height, std::max(1, options.frames.value_or(ChuteOptions::defaultBenchFrames)));
        }
    }
    const int floorTriangles = std::max(2, static_cast<int>(std::lround(measured.triangles)));
    const RenderBenchmarkResult floor =
        MeasureFloor(renderer, target, width, height, floorTriangles, std::min(measured.frames, ChuteOptions::defaultBenchFrames));
    Engine::Backend::GlRenderTarget::BindWindow();

    const double perFrame = measured.seconds / measured.frames;
    out << std::fixed << std::setprecision(1) << "render benchmark \"" << scene << "\": " << measured.frames
        << " frames at " << width << "x" << height;
    if (options.autopilot) {
        out << " riding seed " << options.seed << " from " << std::setprecision(0) << fromDistance << " to "
            << toDistance << " m of game distance" << std::setprecision(1);
    }
    out << ": " << measured.framesPerSecond << " fps (" << std::setprecision(2) << perFrame * 1000.0
        << " ms a frame), " << std::setprecision(0) << measured.drawCalls << " draw calls and " << measured.triangles
        << " triangles a frame, "
        << target.samples() << " samples a pixel";
    for (const std::string& program : options.leaveOut) {
        out << ", without " << program;
    }
    out << "; floor (one draw of " << floorTriangles << " triangles over the screen) " << std::setprecision(1)
        << floor.framesPerSecond << " fps, " << std::setprecision(2)
        << (floor.framesPerSecond > 0.0 ? measured.framesPerSecond / floor.framesPerSecond : 0.0) << " of it\n";
    return 0;
}

} // namespace Chute
