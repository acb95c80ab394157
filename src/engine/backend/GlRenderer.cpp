/*
 * Draws a whole frame with GL: opaque items, sky, particles, transparent items, then the canvases
 * on top. Start must have succeeded first; it builds the programs and looks up their uniforms, and
 * until then Render returns at once. Render stores the camera, light and viewport in members, and
 * UseProgram copies them into a program whenever it becomes the current one, so they have to be
 * final before a pass begins. The passes share GL's blend, depth and cull state: each sets what it
 * needs and turns depth writes back on at its end.
 */
#include "engine/backend/GlRenderer.h"

#include "engine/backend/GlShaderSources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace Engine::Backend {
namespace {

// Sweeping the device caches now and then is enough: they only free what went unused.
constexpr long long sweepInterval = 120;

// One colour set among the four is enough to have a sky drawn. The ids are looked up on the first
// call and kept, so later frames do no string work.
bool AnySkyColor() {
    const MaterialPropertyBlock& globals = Shader::globals();
    static const int ids[] = {Shader::PropertyId("_SkyboxColor0"), Shader::PropertyId("_SkyboxColor1"),
                              Shader::PropertyId("_SkyboxColor2"), Shader::PropertyId("_SkyboxColor3")};
    return std::any_of(std::begin(ids), std::end(ids), [&globals](int id) { return globals.HasColor(id); });
}

} // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The names exist only after a successful Start, which sets _started last.
    if (_started) {
        glDeleteVertexArrays(1, &_emptyVertexArray);
        glDeleteVertexArrays(1, &_particleVertexArray);
        glDeleteBuffers(4, _particleBuffers);
    }
}

bool GlRenderer::Start(std::string& error) {
    if (_started) {
        return true;
    }
    _programs.clear();
    _programs.reserve(ShaderSources().size());
    for (const GlShaderSource& source : ShaderSources()) {
        ProgramSlot& slot = _programs.emplace_back();
        if (!slot.program.Build(source.name, source.vertex, source.fragment, error)) {
            // Dropping the programs built so far leaves _started false and the list empty, so
            // Start can be called again from the beginning.
            _programs.clear();
            return false;
        }
        slot.shader = Shader::Find(source.name);
        const GlProgram& program = slot.program;
        // A program that lacks one of these uniforms gets location -1, which glUniform calls
        // ignore; so most of them can be set without a test.
        slot.uniforms = {program.Location("u_model"),          program.Location("u_viewProjection"),
                         program.Location("u_inverseViewProjection"), program.Location("u_cameraPosition"),
                         program.Location("u_lightDirection"), program.Location("u_lightColor"),
                         program.Location("u_time"),           program.Location("u_texture"),
                         program.Location("u_alpha"),          program.Location("u_viewportSize")};
    }
    // Pointers into _programs are taken only now that every slot is in place, since adding slots
    // could move them. A program that is not in the list leaves its pointer unset, and the pass
    // that needs it is skipped.
    for (const ProgramSlot& slot : _programs) {
        if (slot.program.name() == skyBackgroundProgram) {
            _skyBackground = &slot;
        } else if (slot.program.name() == ShaderNames::particles) {
            _particles = &slot;
        } else if (slot.program.name() == ShaderNames::ui) {
            _ui = &slot;
        }
    }
    _outlineShader = Shader::Find(ShaderNames::outline);
    glGenVertexArrays(1, &_emptyVertexArray);
    glGenVertexArrays(1, &_particleVertexArray);
    glGenBuffers(4, _particleBuffers);
    _started = true;
    return true;
}

void GlRenderer::Step(FramePhase phase) {
    if (phase == FramePhase::Draw && _started) {
        Render(Screen::width(), Screen::height());
    }
}

// Compares shader pointers, not names; nullptr means no program was built for this shader, and
// DrawItems then skips the item.
const GlRenderer::ProgramSlot* GlRenderer::SlotOf(const Shader* shader) const {
    for (const ProgramSlot& slot : _programs) {
        if (slot.shader == shader) {
            return &slot;
        }
    }
    return nullptr;
}

// Only marks the slot, so the program stays built and DrawEverything can bring it back. False
// means no program has this name.
bool GlRenderer::LeaveOut(std::string_view program) {
    for (ProgramSlot& slot : _programs) {
        if (slot.program.name() == program) {
            slot.leftOut = true;
            return true;
        }
    }
    return false;
}

void GlRenderer::DrawEverything() {
    for (ProgramSlot& slot : _programs) {
        slot.leftOut = false;
    }
}

// Sends the frame's shared values once per switch, not per draw: items using programs A, A, B, A
// cause three uploads. Anyone who changes _viewProjection or another shared value must also reset
// _current, or a program already in use keeps the old one.
void GlRenderer::UseProgram(const ProgramSlot& slot) {
    if (_current == &slot) {
        return;
    }
    _current = &slot;
    glUseProgram(slot.program.handle());
    const Uniforms& u = slot.uniforms;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    // Tested first to spare programs without this uniform the matrix inversion, not because GL
    // would mind a location of -1.
    if (u.inverseViewProjection >= 0) {
        const Matrix4 inverse = Mat::Inverse(_viewProjection);
        glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    }
    glUniform3f(u.cameraPosition, _cameraPosition.x, _cameraPosition.y, _cameraPosition.z);
    glUniform3f(u.lightDirection, _lightDirection.x, _lightDirection.y, _lightDirection.z);
    glUniform3f(u.lightColor, _lightColor.x, _lightColor.y, _lightColor.z);
    glUniform1f(u.time, Time::time());
    // The sampler reads texture unit 0.
    glUniform1i(u.texture, 0);
    if (u.viewportSize >= 0) {
        glUniform2f(u.viewportSize, static_cast<float>(_viewportWidth), static_cast<float>(_viewportHeight));
    }
}

void GlRenderer::FinishFrame() const {
    glFinish();
    // A browser's finish only flushes; reading a pixel back waits for the frame there as well.
    GLubyte pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void GlRenderer::CountDraw(int indices) {
    ++_stats.drawCalls;
    // Holds for triangle lists, where three indices make one triangle: a quad's 6 indices count as
    // 2.
    _stats.triangles += indices / 3;
}

void GlRenderer::Render(int width, int height) {
    if (!_started || width <= 0 || height <= 0) {
        return;
    }
    ++_frame;
    _stats = {};
    // Forgets the last frame's program, so that the first UseProgram sends this frame's camera,
    // light and time even if the same program comes first again.
    _current = nullptr;
    glViewport(0, 0, width, height);
    _viewportWidth = width;
    _viewportHeight = height;
    // Clockwise triangles count as front faces, the reverse of GL's default; the culling in
    // DrawItems depends on it.
    glFrontFace(GL_CW);
    // glClear obeys the depth mask, so with writes off the depth buffer would keep the last
    // frame's values.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Alpha has its own source factor of 1 so that an opaque target stays opaque: 0.5 drawn over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Without a sky the background is the fog's colour, so far things fade into it.
    const Color fog = Shader::GetGlobalColor("_FogColor");
    const bool hasFog = Shader::globals().HasColor(Shader::PropertyId("_FogColor"));
    // The fog colour is held in linear space, and the clear colour is written as given, so it is
    // converted to gamma space here.
    const Color clear = hasFog ? Color(LinearToGammaSpace(fog.r), LinearToGammaSpace(fog.g), LinearToGammaSpace(fog.b), 1.0f)
                               : Color(0.06f, 0.07f, 0.09f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (const Camera* camera = Camera::main()) {
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Transform* pose = camera->transform();
        // The camera matrix stands on the right and is therefore applied first: world to camera,
        // then camera to clip space.
        _viewProjection =
            Mat::Perspective(camera->FieldOfViewAt(aspect), aspect, camera->nearClipPlane(), camera->farClipPlane()) *
            camera->worldToCameraMatrix();
        _cameraPosition = pose->position();
        _cameraRight = pose->right();
        _cameraUp = pose->up();
        if (const Light* light = Light::main()) {
            _lightDirection = light->direction();
            _lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
        } else {
            // Without a main light the scene gets a white one shining down at a slant, so shaders
            // still receive a direction of length 1.
            _lightDirection = Vec::Normalize(Vector3(0.3f, -1.0f, 0.45f));
            _lightColor = Vector3(1.0f);
        }
        // Has to run before the passes, which read their item lists from the queue.
        _queue.Build(*camera, aspect);
        _stats.culledRenderers = _queue.culledRenderers();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        DrawItems(_queue.opaque(), false);
        // After the opaque pass the depth test leaves the sky only the pixels nothing covers.
        if (AnySkyColor()) {
            DrawBackground();
        }
        // Particles come after the sky, because they write no depth and the sky would otherwise
        // paint over them.
        DrawParticles();
        DrawItems(_queue.transparent(), true);
    }
    // Stands outside the camera block, so the interface appears even when no camera exists.
    DrawCanvases(width, height);

    // With no vertex array bound, later index buffer bindings cannot change the one used last.
    glBindVertexArray(0);
    // Runs on frames 120, 240 and so on, after the frame's draws.
    if (_frame % sweepInterval == 0) {
        _meshes.Sweep(_frame);
        _textures.Sweep(_frame);
    }
}

// The sky's triangle lies at the far plane (depth 1, as cleared): with the opaque pass drawn, the
// depth test (less or equal) passes only where nothing was drawn.
void GlRenderer::DrawBackground() {
    if (_skyBackground == nullptr || _skyBackground->leftOut) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // The sky only fills the background, so it leaves the depth values as they were for the passes
    // that follow.
    glDepthMask(GL_FALSE);
    UseProgram(*_skyBackground);
    // With no blocks and no material given, the values come from the globals or the fallbacks.
    _skyBackground->program.SetProperties({});
    // Needs no buffers: this vertex array stays without any, and the draw just runs the vertex
    // shader for three vertices.
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
    glDepthMask(GL_TRUE);
}

// Draws the items in the order given and does no sorting of its own. Transparent items are
// blended, show both sides and write no depth, so one does not hide another behind it; opaque
// items choose their culling one by one.
void GlRenderer::DrawItems(std::span<const DrawItem> items, bool transparent) {
    if (transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    for (const DrawItem& item : items) {
        const Shader* shader = item.material->shader();
        const ProgramSlot* slot = SlotOf(shader);
        // The interface and particle programs have passes of their own that set up what they need,
        // so an item using one of them is passed over here.
        if (slot == nullptr || slot == _ui || slot == _particles || slot->leftOut) {
            continue;
        }
        if (!transparent) {
            // The outline is the shell's inside: its front faces would hide the shape it rings.
            if (shader == _outlineShader) {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);
            } else if (slot->shader == Shader::Find(ShaderNames::sky)) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
            }
        }
        UseProgram(*slot);
        // The model matrix differs from item to item, so it is set here and not in UseProgram,
        // which returns early while the program stays the same.
        glUniformMatrix4fv(slot->uniforms.model, 1, GL_FALSE, glm::value_ptr(*item.localToWorld));
        slot->program.SetProperties({item.renderer->materialPropertyBlock(item.subMesh),
                                     item.renderer->rendererPropertyBlock(), item.material});
        // Binding may upload the mesh first, and it selects the index buffer that the draw below
        // reads.
        _meshes.Bind(*item.mesh, _frame);
        const int count = item.mesh->subMeshIndexCount(item.subMesh);
        // GL takes the start as a byte offset dressed up as a pointer: a sub-mesh starting at
        // index 36 begins at byte 144 with 4-byte indices.
        const auto offset = static_cast<std::uintptr_t>(item.mesh->subMeshStart(item.subMesh)) * sizeof(int);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
        CountDraw(count);
    }
    glDepthMask(GL_TRUE);
}

// Turns each particle into a quad facing the camera and draws all systems in one call. Depth
// testing is left as Render set it, so opaque shapes still hide particles.
void GlRenderer::DrawParticles() {
    if (_particles == nullptr || _particles->leftOut) {
        return;
    }
    std::size_t total = 0;
    // Storage for as many as the systems can hold, so particles coming and going never grow it.
    std::size_t capacity = 0;
    for (const ParticleSystem* system : ParticleSystem::enabledSystems()) {
        total += static_cast<std::size_t>(system->particleCount());
        capacity += static_cast<std::size_t>(system->maxParticles());
    }
    if (total == 0) {
        return;
    }
    const std::size_t vertices = total * 4;
    // These arrays never shrink, so at most frames reuse their storage. The writes below stay in
    // range as long as no system has more particles than its maxParticles.
    if (_particlePositions.size() < capacity * 4) {
        _particlePositions.resize(capacity * 4);
        _particleUvs.resize(capacity * 4);
        _particleColors.resize(capacity * 4);
    }
    std::size_t at = 0;
    for (const ParticleSystem* system : ParticleSystem::enabledSystems()) {
        const bool local = system->simulationSpace() == ParticleSystemSimulationSpace::Local;
        const Matrix4& frame = system->transform()->localToWorldMatrix();
        for (const Particle& particle : system->particles()) {
            // Only the centre of a local particle goes through the system's transform; its size is
            // used as it is, so scaling the system spreads the particles without enlarging them.
            const Vector3 centre = local ? Mat::MultiplyPoint3x4(frame, particle.position) : particle.position;
            // Half the size goes to each side of the centre: a particle of size 2 reaches 1 left,
            // right, up and down.
            const Vector3 right = _cameraRight * (particle.size * 0.5f);
            const Vector3 up = _cameraUp * (particle.size * 0.5f);
            const Vector3 corners[4] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
            const Vector2 uvs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
            for (int c = 0; c < 4; ++c) {
                _particlePositions[at] = corners[c];
                _particleUvs[at] = uvs[c];
                _particleColors[at] = particle.color;
                ++at;
            }
        }
    }

    glBindVertexArray(_particleVertexArray);
    const bool grow = vertices > _particleCapacity;
    if (grow) {
        // Counted in vertices, four to a particle. Starting from 0 with room for 100 particles
        // gives 400; if 150 are allowed later and more than 400 vertices are needed, max(600, 800)
        // makes it 800. Doubling keeps such steps rare.
        _particleCapacity = std::max(capacity * 4, _particleCapacity * 2);
        const std::size_t quads = _particleCapacity / 4;
        _particleIndices.resize(quads * 6);
        // The indices depend only on a quad's place, so they are written when the storage grows
        // and not each frame. Quad 1 has base 4 and gets 4, 5, 6, 6, 7, 4, two triangles sharing a
        // diagonal.
        for (std::size_t q = 0; q < quads; ++q) {
            const auto base = static_cast<unsigned int>(q * 4);
            const unsigned int quad[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
            std::copy(std::begin(quad), std::end(quad), _particleIndices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        // Goes into the particle vertex array bound above, which keeps the binding for later
        // frames.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _particleBuffers[3]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleIndices.size() * sizeof(unsigned int)),
                     _particleIndices.data(), GL_STATIC_DRAW);
    }
    struct Stream {
        GLuint location;
        GLint components;
        const void* data;
        std::size_t bytes;
    };
    const Stream streams[3] = {{0, 3, _particlePositions.data(), sizeof(Vector3)},
                               {2, 2, _particleUvs.data(), sizeof(Vector2)},
                               {3, 4, _particleColors.data(), sizeof(Color)}};
    for (int i = 0; i < 3; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, _particleBuffers[i]);
        // Growing makes empty storage and records the layout in the vertex array; the other frames
        // skip this and only send data. Location 1, the normals, gets no stream.
        if (grow) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleCapacity * streams[i].bytes), nullptr,
                         GL_STREAM_DRAW);
            glEnableVertexAttribArray(streams[i].location);
            glVertexAttribPointer(streams[i].location, streams[i].components, GL_FLOAT, GL_FALSE, 0, nullptr);
        }
        // Sends just the vertices in use, not the whole capacity.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices * streams[i].bytes), streams[i].data);
    }

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    UseProgram(*_particles);
    _particles->program.SetProperties({});
    // Six indices a particle; the index buffer covers the full capacity, and the draw stops after
    // the live ones.
    const auto indices = static_cast<GLsizei>(total * 6);
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr);
    CountDraw(indices);
    glDepthMask(GL_TRUE);
}

// Draws the visible graphics over the finished scene in screen pixels. Depth testing is off, so
// the order of the sorted list alone decides what covers what.
void GlRenderer::DrawCanvases(int width, int height) {
    if (_ui == nullptr || _ui->leftOut) {
        return;
    }
    Canvas::FitAllToScreen();
    _graphics.clear();
    for (Graphic* graphic : Graphic::enabledGraphics()) {
        if (graphic->IsDrawn()) {
            _graphics.push_back(graphic);
        }
    }
    if (_graphics.empty()) {
        return;
    }
    // Lowest sort order first; within one order in hierarchy order, so the last drawn is on top.
    std::sort(_graphics.begin(), _graphics.end(),
              [](const Graphic* a, const Graphic* b) { return b->DrawsOver(*a); });

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Screen pixels, (0, 0) at the bottom left, to clip space.
    Matrix4 pixels(0.0f);
    // At a width of 800, x = 0 lands at -1, 400 at 0 and 800 at 1. The third column stays 0, so a
    // graphic's z has no effect.
    pixels[0][0] = 2.0f / static_cast<float>(width);
    pixels[1][1] = 2.0f / static_cast<float>(height);
    pixels[3] = Vector4(-1.0f, -1.0f, 0.0f, 1.0f);
    // Takes the camera's place for the rest of the frame; Render works out the camera's matrix
    // anew next time. Clearing _current makes UseProgram send this one.
    _viewProjection = pixels;
    _current = nullptr;
    UseProgram(*_ui);
    for (Graphic* graphic : _graphics) {
        // Has to come before the mesh is read, so that the checks and the draw see the rebuilt
        // one.
        graphic->Rebuild();
        const Mesh& mesh = graphic->mesh();
        const float alpha = graphic->inheritedAlpha();
        // A graphic with nothing to draw, or faded out entirely, costs neither a texture bind nor
        // a draw call.
        if (mesh.triangles().empty() || mesh.vertexCount() == 0 || alpha <= 0.0f) {
            continue;
        }
        glUniformMatrix4fv(_ui->uniforms.model, 1, GL_FALSE,
                           glm::value_ptr(graphic->transform()->localToWorldMatrix()));
        glUniform1f(_ui->uniforms.alpha, alpha);
        _textures.Bind(graphic->mainTexture(), _frame);
        _meshes.Bind(mesh, _frame);
        const auto count = static_cast<GLsizei>(mesh.triangles().size());
        // Starts at offset 0 and takes all the mesh's indices, so its sub-meshes are drawn
        // together.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        CountDraw(count);
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace Engine::Backend
