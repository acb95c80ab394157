#pragma once

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Plane.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/water/WaveField.h"
#include "game/tube/PlayerCharacterTubeContact.h"
#include "game/tube/TubeListenerLink.h"

#include <array>
#include <vector>

namespace Engine {
class Mesh;
class Transform;
} // namespace Engine

namespace Game {

class PlayerCharacterTube;

// Deforms the tube's mesh every frame, in the mesh's local space: a short swell after each heal,
// a squash and a bulge where the tube touches an obstacle or a wall, and a sag towards a flat,
// deflated shape as the pressure falls, whose bottom lies on the waves. The working vertices and
// normals it leaves are what the holes, the outline and the wakes read. It runs after the
// buoyancy among the tube's listeners and reads the body pose that the buoyancy set.
//
// At full pressure the deflated shape is not shown, and is not worked out: only the water samples
// it would have registered are remembered (the pose and the waves of that frame), so that when the
// tube loses pressure the first deflated frame makes up those samples and shows exactly what
// working it out every frame would have shown.
//
// Contacts with a radius are spheres (obstacles: `position` is the centre, `normal` points from it
// to the tube); a radius of 0 is a plane (a wall through `position` facing `normal`).
class TubeDisplacement : public Engine::Script {
public:
    static constexpr int maxContacts = 10;

    void UpdateDisplacement();
    void OnTubeHealed();

    Engine::Mesh* mesh() const { return _mesh; }
    const std::vector<Engine::Vector3>& vertices() const { return _vertices; }
    const std::vector<Engine::Vector3>& normals() const { return _normals; }
    const std::vector<Engine::Vector3>& originalNormals() const { return _originalNormals; }
    const std::vector<Engine::Vector3>& originalVertices() const { return _originalVertices; }
    // The deflated shape, kept up to date while the tube shows it (below full pressure).
    const std::vector<Engine::Vector3>& deflatedVertices() const { return _deflatedVertices; }
    float deflationDepth() const { return _deflationDepth; }

    // Moves every vertex inside the contact onto its surface (a sphere's, or a wall's plane), its
    // normal turned to face into the dent. Contacts are in the mesh's space.
    static void ClampVerticesForContact(const PlayerCharacterTubeContact& contact,
                                        std::vector<Engine::Vector3>& vertices, std::vector<Engine::Vector3>& normals);

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateDeflationDepth();
    void UpdateDeflatedVertices();
    void RememberSkippedSamples();
    void RestingDeflatedShape(float time, std::vector<Engine::Vector3>& vertices) const;
    void InterpolateDeflation();
    void ScaleForContact(const PlayerCharacterTubeContact& contact);
    void DeformForContact(const PlayerCharacterTubeContact& contact, std::vector<Engine::Vector3>& vertices,
                          const std::vector<Engine::Vector3>& normals, float volumeScale);
    static float GetDistanceToContact(const PlayerCharacterTubeContact& contact, const Engine::Plane& surfacePlane,
                                      const Engine::Vector3& position);

    // Tuning.
    float _radius = 0.5f;
    float _height = 0.3f;
    float _volumeScale = 2.0f;
    float _displacementScaleFactor = 0.5f;
    float _minContactRadius = 0.3f;
    float _deflationScale = 0.5f;
    float _deflationDepthAlive = 0.0f;
    float _deflationDepthDead = -0.3f;
    float _healInflationDuration = 0.5f;
    float _healInflationAmount = 0.1f;

    // Run state.
    Engine::Transform* _transform = nullptr;
    PlayerCharacterTube* _tube = nullptr;
    TubeListenerLink _tubeLink;
    Engine::Mesh* _mesh = nullptr;
    std::vector<Engine::Vector3> _originalVertices;
    std::vector<Engine::Vector3> _originalNormals;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Vector3> _deflatedVertices;
    std::vector<Engine::Vector3> _deflatedNormals;
    // The deflated shape's normals before the waves bend them: fixed by the mesh.
    std::vector<Engine::Vector3> _restingDeflatedNormals;
    std::vector<Engine::Vector3> _sampleInputPoints;
    std::vector<Engine::Vector3> _sampleOutputPoints;
    std::vector<Engine::Vector3> _sampleOutputNormals;
    // The registration of water samples that the last frame on the track at full pressure
    // skipped: when it was, the mesh-to-track frame then and the waves as the water phase sampled
    // them.
    struct SkippedSamples {
        bool pending = false;
        float time = 0.0f;
        Engine::Matrix4 toTrack{1.0f};
        Engine::WaveField waves;
    };
    SkippedSamples _skippedSamples;
    std::vector<Engine::Vector3> _skippedSamplePoints;
    // Each vertex's distance to the contact being spread, reused between the bulge's passes.
    std::vector<float> _contactDistances;
    Engine::Vector3 _deflationOffset{0.0f};
    float _healInflationTime = 0.0f;
    float _deflationDepth = 0.0f;
    std::array<PlayerCharacterTubeContact, maxContacts> _contacts{};
    int _guid = 0;
};

} // namespace Game
