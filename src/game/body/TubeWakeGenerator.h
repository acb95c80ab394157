#pragma once

#include "engine/core/RandomStream.h"
#include "engine/core/Script.h"
#include "engine/math/Vector.h"
#include "engine/water/WaveField.h"
#include "game/tube/TubeListenerLink.h"
#include "utilities/FloatRange.h"

#include <vector>

namespace Engine {
class AudioClip;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

class PlayerCharacterTube;
class TubeDisplacement;
class Wake;
class WaterTrack;
struct TrackInfo;

// Finds, every frame, where the deformed tube mesh meets the waves and feeds the two outermost
// points of that water line to the current wake. When the body bobs clear of the water on a track
// the wake is let go and fades on its own; meeting the water again starts a new one with a
// splash. Flights keep the current wake. A fixed set of wakes is cloned once and reused: idle,
// current, fading, idle again; when all are busy the oldest fading one is cut short.
//
// Foam: each frame the crossings that face forwards within the tuned ranges become weighted
// emission points, and `_foamParticleSystem` (if any) emits `_emissionRate` particles a second
// from points drawn by weight.
class TubeWakeGenerator : public Engine::Script {
public:
    struct VertexConnection {
        int vertexIndex0 = 0;
        int vertexIndex1 = 0;
    };
    struct EmissionPoint {
        Engine::Vector3 position{0.0f};
        Engine::Vector3 normal{0.0f};
        float weight = 0.0f;
    };

    void UpdateWakes();

    const Wake* currentWake() const { return _currentWake; }
    int activeWakeCount() const { return _activeWakeCount; }
    int inactiveWakeCount() const { return _inactiveWakeCount; }
    const std::vector<VertexConnection>& vertexConnections() const { return _vertexConnections; }
    int emissionPointCount() const { return _emissionPointCount; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void UpdateCurrentWake(WaterTrack* track, const TrackInfo& trackInfo);
    void FindWaterHeights();
    void TakeWake();
    void RecordEmissionPoint(int p, int q, float t, const Engine::Vector3& forward);
    void EmitFoam();
    EmissionPoint GetRandomEmissionPoint(int emissionPointCount, float totalEmissionWeight);

    // Tuning.
    Wake* _wakeTemplate = nullptr;
    int _maxWakes = 4;
    float _heightOffset = 0.0f;
    Engine::ParticleSystem* _foamParticleSystem = nullptr;
    float _emissionRate = 0.0f;
    Utilities::FloatRange _emissionRange{-1.0f, 1.0f};
    Utilities::FloatRange _emissionStrength{1.0f, 1.0f};
    Utilities::FloatRange _emissionRadiusRange{0.0f, 10.0f};
    Utilities::FloatRange _emissionRadiusStrength{1.0f, 1.0f};
    std::vector<Engine::AudioClip*> _splashClips;
    float _minimumSplashDelay = 0.5f;

    // Run state.
    bool _built = false;
    Engine::Transform* _transform = nullptr;
    PlayerCharacterTube* _tube = nullptr;
    TubeDisplacement* _tubeDisplacement = nullptr;
    TubeListenerLink _tubeLink;
    std::vector<VertexConnection> _vertexConnections;
    // This frame's mesh in track coordinates, and the water under last frame's: the edges that
    // cross the water compare the two. The water is worked out only where it decides something
    // (near the surface), from last frame's points and the waves at the time they were sampled
    // for, exactly as sampling every point would give.
    std::vector<Engine::Vector3> _sampleInputPoints;
    std::vector<Engine::Vector3> _sampledPoints;
    Engine::WaveField _sampledWaves;
    bool _hasSampledPoints = false;
    std::vector<float> _waterHeights;
    std::vector<unsigned char> _waterNeeded;
    std::vector<Engine::Vector3> _neededPoints;
    std::vector<Engine::Vector3> _neededPositions;
    std::vector<Engine::Vector3> _neededNormals;
    std::vector<int> _neededIndices;
    Wake* _currentWake = nullptr;
    std::vector<Wake*> _activeWakes;
    std::vector<Wake*> _inactiveWakes;
    int _activeWakeCount = 0;
    int _inactiveWakeCount = 0;
    std::vector<EmissionPoint> _emissionPoints;
    int _emissionPointCount = 0;
    float _totalEmissionWeight = 0.0f;
    float _nextEmissionTime = 0.0f;
    float _nextSplashTime = 0.0f;
    // The splashes' and the foam's own draws: they follow how the run is played, so they stay off
    // the shared generator the chute is laid from.
    Engine::RandomStream _random;
};

} // namespace Game
