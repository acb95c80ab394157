#pragma once

#include "engine/backend/GlMeshCache.h"
#include "engine/backend/GlProgram.h"
#include "engine/backend/GlTextureCache.h"
#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/render/RenderQueue.h"

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Graphic;
class Shader;
}

namespace Engine::Backend {

// What one frame drew.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    // Renderers left out by frustum culling.
    int culledRenderers = 0;
};

// Draws the scene with OpenGL ES 3.0 into the framebuffer bound when Render is called: what the
// main camera sees (RenderQueue: opaque front to back), then the sky behind it (at the far plane,
// with the depth test, so it colours only the pixels nothing opaque covers), then particles and
// transparent things back to front, then every drawn canvas over it, lowest sort order first. Needs a current context from Start on. As a system of the Draw phase it renders the
// frame into the window's framebuffer at the screen's size.
class GlRenderer final : public EngineSystem {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles every program. False with one line (the shader's name and the driver's message)
    // when one does not compile or link; the renderer then draws nothing.
    bool Start(std::string& error);
    bool started() const { return _started; }

    void Step(FramePhase phase) override;
    // One frame at this size, into the bound framebuffer.
    void Render(int width, int height);

    // Waits until the device has finished every command so far (timing a frame honestly: a
    // software device may otherwise drop frames that were never flushed).
    void FinishFrame() const;

    // Draws nothing with the named program (a shader's name, or skyBackgroundProgram), to measure
    // what it costs; false for a name no program has. DrawEverything undoes it.
    bool LeaveOut(std::string_view program);
    void DrawEverything();

    const RenderStats& lastFrame() const { return _stats; }
    const GlMeshCache& meshes() const { return _meshes; }

private:
    struct Uniforms {
        GLint model = -1;
        GLint viewProjection = -1;
        GLint inverseViewProjection = -1;
        GLint cameraPosition = -1;
        GLint lightDirection = -1;
        GLint lightColor = -1;
        GLint time = -1;
        GLint texture = -1;
        GLint alpha = -1;
        GLint viewportSize = -1;
    };
    struct ProgramSlot {
        const Shader* shader = nullptr;
        GlProgram program;
        Uniforms uniforms;
        bool leftOut = false;
    };

    const ProgramSlot* SlotOf(const Shader* shader) const;
    void UseProgram(const ProgramSlot& slot);
    void DrawBackground();
    void DrawItems(std::span<const DrawItem> items, bool transparent);
    void DrawParticles();
    void DrawCanvases(int width, int height);
    void CountDraw(int indices);

    bool _started = false;
    std::vector<ProgramSlot> _programs;
    const ProgramSlot* _skyBackground = nullptr;
    const ProgramSlot* _particles = nullptr;
    const ProgramSlot* _ui = nullptr;
    const Shader* _outlineShader = nullptr;
    GLuint _emptyVertexArray = 0;

    GlMeshCache _meshes;
    GlTextureCache _textures;
    RenderQueue _queue;
    std::vector<Graphic*> _graphics;

    // Particle quads, rebuilt every frame into storage that only grows.
    std::vector<Vector3> _particlePositions;
    std::vector<Vector2> _particleUvs;
    std::vector<Color> _particleColors;
    std::vector<unsigned int> _particleIndices;
    GLuint _particleVertexArray = 0;
    GLuint _particleBuffers[4] = {};
    std::size_t _particleCapacity = 0;

    // This frame's camera.
    Matrix4 _viewProjection{1.0f};
    Vector3 _cameraPosition{0.0f};
    // The size drawn at this frame, in pixels (for programs that work in screen pixels).
    int _viewportWidth = 0;
    int _viewportHeight = 0;
    Vector3 _cameraRight{1.0f, 0.0f, 0.0f};
    Vector3 _cameraUp{0.0f, 1.0f, 0.0f};
    Vector3 _lightDirection{0.0f, -1.0f, 0.0f};
    Vector3 _lightColor{1.0f};
    const ProgramSlot* _current = nullptr;
    long long _frame = 0;
    RenderStats _stats;
};

} // namespace Engine::Backend
