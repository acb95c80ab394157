#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "game/scenery/LandTileStyle.h"
#include "game/scenery/SceneryCell.h"
#include "game/scenery/TrackSupport.h"

#include <memory>
#include <vector>

namespace Game {

class PlayerCharacterTube;
class StartTower;
class TrackGenerator;
class WaterTrack;

// The world the chute stands over. As the generator lays pieces, the land far below is laid
// alongside them: square tiles of sea and islands on a grid over the world's horizontal plane,
// each with its sea at least `_clearance` below every point of the chute that passed within
// `_reach` of it (in steps of `_levelStep`, so the land falls away in terraces as the chute
// descends), and deeper still, `_jumpDepth` more, under the gap of every jump. Trestles hold the
// pieces up every `_supportSpacing` metres of the chute, down to that land, and the run starts
// from a tower. Tiles and trestles come from pools made up front, bounded by `_maxCells` and
// `_maxSupports` (when one is full its oldest goes first), and go back once the tube has left
// them `_keepBehind` of game distance behind. Its step runs after the generator's, so it sees
// the pieces laid this frame. The grid and the terraces belong to the frame the run started in
// (Engine::WorldOrigin), so they stay put when the world is shifted.
class Scenery : public Engine::Script {
public:
    // The level of the land's sea at the point (x, z), and whether a tile is laid there.
    bool GroundLevelAt(float x, float z, float& level) const;
    int cellCount() const;
    int supportCount() const;
    const SceneryCell::Recycler* cells() const { return _cells.get(); }
    const TrackSupport::Recycler* supports() const { return _supports.get(); }
    float clearance() const { return _clearance; }
    float jumpDepth() const { return _jumpDepth; }
    float cellSize() const { return _style.size; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DressNewPieces();
    void Dress(WaterTrack& piece, WaterTrack* previousSectionEnd);
    // Asks every tile within `reach` of `point` for land no higher than `ground`.
    void TouchAround(const Engine::Vector3& point, float ground, float reach, float gameDistance);
    SceneryCell* CellAt(int column, int row) const;
    void Trim(float tubeGameDistance);
    float Terrace(float ground) const;
    void FollowWorldShift(const Engine::Vector3& shift);

    TrackGenerator* _generator = nullptr;
    PlayerCharacterTube* _tube = nullptr;
    SceneryCell* _cellTemplate = nullptr;
    TrackSupport* _supportTemplate = nullptr;
    StartTower* _startTower = nullptr;
    LandTileStyle _style;
    int _tileVariants = 8;
    float _clearance = 40.0f;
    float _jumpDepth = 25.0f;
    float _levelStep = 6.0f;
    float _reach = 150.0f;
    float _jumpReach = 60.0f;
    int _maxCells = 120;
    float _supportSpacing = 12.0f;
    // How far below the water the chute's underside lies.
    float _supportDepth = 0.3f;
    float _supportWidth = 0.3f;
    int _maxSupports = 48;
    float _keepBehind = 90.0f;
    // How fast a tile sinks to a lower level asked for after it was laid, in metres a second.
    float _sinkSpeed = 12.0f;

    std::vector<std::unique_ptr<Engine::Mesh>> _tileMeshes;
    std::unique_ptr<SceneryCell::Recycler> _cells;
    std::unique_ptr<TrackSupport::Recycler> _supports;
    // The game distance up to which the chute has been dressed.
    float _dressedGameDistance = -1.0f;
    bool _startPlaced = false;
};

} // namespace Game
