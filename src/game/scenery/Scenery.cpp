/*
 * Lays land tiles, trestles and the start tower to match the chute pieces the generator has out.
 * Start makes the tile meshes and fills the pools, then dresses the pieces already there; from
 * then on Update dresses new pieces, gives back what the tube has left behind and lowers tiles
 * towards the level asked of them. Dress samples a piece and passes the points to TouchAround,
 * which finds or lays the tiles near them. Trestles come after that, since their height is read
 * from those tiles. _dressedGameDistance marks how far the work has got between frames.
 */
#include "game/scenery/Scenery.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "engine/math/Quaternion.h"
#include "game/UpdateOrders.h"
#include "game/generation/TrackGenerator.h"
#include "game/generation/TrackGeneratorSection.h"
#include "game/scenery/LandTileMesh.h"
#include "game/scenery/StartTower.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterTrack.h"
#include "game/tube/PlayerCharacterTube.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(Game::Scenery, "Scenery", Game::UpdateOrders::scenery);

namespace Game {

using Engine::Vector3;

namespace {

// A stable hash of a grid square, for its tile's layout and turn.
std::uint32_t SquareHash(int column, int row) {
    // The casts let negative columns and rows in and make the products wrap instead of
    // overflowing. The result depends on nothing but the square, so a square laid a second time
    // gets the same mesh and turn.
    std::uint32_t h = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// The heading of a track point with its pitch and bank taken out: trestles stand upright.
Engine::Quaternion Upright(const Engine::Quaternion& rotation) {
    Vector3 forward = rotation * Vector3(0.0f, 0.0f, 1.0f);
    forward.y = 0.0f;
    // A heading that is almost vertical leaves a horizontal part shorter than 0.001, too little to
    // give a direction, so the result is no turn at all.
    if (Engine::Vec::SqrMagnitude(forward) < 1e-6f) {
        return Engine::Quat::Identity();
    }
    return Engine::Quat::LookRotation(Engine::Vec::Normalize(forward), Vector3(0.0f, 1.0f, 0.0f));
}

} // namespace

void Scenery::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_generator", _generator);
    visitor("_tube", _tube);
    visitor("_cellTemplate", _cellTemplate);
    visitor("_supportTemplate", _supportTemplate);
    visitor("_startTower", _startTower);
    visitor("_style", _style);
    visitor("_tileVariants", _tileVariants);
    visitor("_clearance", _clearance);
    visitor("_jumpDepth", _jumpDepth);
    visitor("_levelStep", _levelStep);
    visitor("_reach", _reach);
    visitor("_jumpReach", _jumpReach);
    visitor("_maxCells", _maxCells);
    visitor("_supportSpacing", _supportSpacing);
    visitor("_supportDepth", _supportDepth);
    visitor("_supportWidth", _supportWidth);
    visitor("_maxSupports", _maxSupports);
    visitor("_keepBehind", _keepBehind);
    visitor("_sinkSpeed", _sinkSpeed);
}

void Scenery::Start() {
    // When a required field is missing, _cells stays null, and that is what Update, GroundLevelAt
    // and cellCount test for.
    if (_generator == nullptr || _tube == nullptr || _cellTemplate == nullptr) {
        Engine::Log::Error("Scenery on '" + sceneObject()->name +
                           "' needs _generator, _tube and _cellTemplate: it lays no land");
        return;
    }
    // The size goes into the meshes built below and is a divisor in TouchAround and GroundLevelAt,
    // so it has to be raised to at least 1 before either.
    _style.size = std::max(_style.size, 1.0f);
    // At least one mesh must exist, because TouchAround takes a hash modulo their number.
    const int variants = std::max(_tileVariants, 1);
    _tileMeshes.reserve(static_cast<std::size_t>(variants));
    for (int i = 0; i < variants; ++i) {
        auto& mesh = _tileMeshes.emplace_back(std::make_unique<Engine::Mesh>());
        LandTileMesh::Build(_style, static_cast<std::uint32_t>(i), *mesh);
    }
    // Every tile and trestle is made now, and each once switched on and off, so a run never
    // makes one.
    const int maxCells = std::max(_maxCells, 1);
    _cells = std::make_unique<SceneryCell::Recycler>(_cellTemplate, maxCells, maxCells);
    for (int i = 0; i < maxCells; ++i) {
        _cells->ActivateObject();
    }
    _cells->DeactivateAll();
    if (_supportTemplate != nullptr) {
        const int maxSupports = std::max(_maxSupports, 1);
        _supports = std::make_unique<TrackSupport::Recycler>(_supportTemplate, maxSupports, maxSupports);
        for (int i = 0; i < maxSupports; ++i) {
            _supports->ActivateObject();
        }
        _supports->DeactivateAll();
    }
    // Pieces laid before this point are dressed at once; TouchAround needs the meshes and the tile
    // pool made above.
    DressNewPieces();
}

void Scenery::Update() {
    if (_cells == nullptr) {
        return;
    }
    // Dressing comes before trimming so that an old tile which a new piece also passes has its
    // game distance raised first, and is kept.
    DressNewPieces();
    Trim(_tube->totalDistanceTraveled());
    const float step = _sinkSpeed * Engine::Time::deltaTime();
    for (SceneryCell* cell = _cells->firstActiveObject(); cell != nullptr; cell = cell->nextComponent()) {
        cell->Settle(step);
    }
}

void Scenery::OnEnable() {
    Engine::WorldOrigin::onShifted.Subscribe<&Scenery::FollowWorldShift>(this);
}

void Scenery::OnDisable() {
    Engine::WorldOrigin::onShifted.Unsubscribe<&Scenery::FollowWorldShift>(this);
}

void Scenery::OnDestroy() {
    // The scene takes the tiles and trestles down with it; the pools only forget them.
    _cells.reset();
    _supports.reset();
}

// Rounds down, so a terrace never cuts into the clearance. With steps of 6, a ground of -43
// becomes -48. After a shift with offset -100 the same place has ground 57: 57 - 100 is -43 again,
// which rounds to -48 and goes back to the world as 52, still 5 lower.
float Scenery::Terrace(float ground) const {
    if (_levelStep <= 0.0f) {
        return ground;
    }
    // Terraces of the start frame, as the grid (the offset is whole metres).
    const float height = static_cast<float>(Engine::WorldOrigin::offset().y);
    return std::floor((ground + height) / _levelStep) * _levelStep - height;
}

void Scenery::FollowWorldShift(const Vector3& shift) {
    // The tiles and trestles moved with the world; their levels are world heights.
    for (SceneryCell* cell = _cells->firstActiveObject(); cell != nullptr; cell = cell->nextComponent()) {
        cell->FollowWorldShift(shift.y);
    }
}

// Works by game distance at the end of each piece. With pieces ending at 20, 40 and 60 and a mark
// of 20, the walk back from 60 stops at 40, because the piece before it is not past the mark; 40
// and 60 are dressed and the mark becomes 60. The mark begins at -1, so that a piece ending at 0
// would count as new too.
void Scenery::DressNewPieces() {
    const std::vector<TrackGeneratorSection*>& sections = _generator->activeSections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const TrackGeneratorSection* section = sections[s];
        WaterTrack* newest = section->endTrack;
        if (newest == nullptr || newest->totalGameDistance() <= _dressedGameDistance) {
            continue;
        }
        // Back to the oldest piece not dressed yet, then forward over the new ones.
        WaterTrack* first = newest;
        while (first != section->startTrack && first->previousTrack() != nullptr &&
               first->previousTrack()->totalGameDistance() > _dressedGameDistance) {
            first = first->previousTrack();
        }
        WaterTrack* previousEnd = s > 0 ? sections[s - 1]->endTrack : nullptr;
        for (WaterTrack* piece = first; piece != nullptr; piece = piece == newest ? nullptr : piece->nextTrack()) {
            // A piece with nothing before it opens its section, and the end of the section before
            // is where the jump starts. The first section in the list has none before it, so no
            // gap is dressed for it.
            const bool opensSection = piece->previousTrack() == nullptr;
            Dress(*piece, opensSection ? previousEnd : nullptr);
            _dressedGameDistance = std::max(_dressedGameDistance, piece->totalGameDistance());
        }
    }
}

void Scenery::Dress(WaterTrack& piece, WaterTrack* previousSectionEnd) {
    const float length = piece.distance();
    // The piece's totals are those at its far end, so taking off its length gives the start.
    const float startDistance = piece.totalDistance() - length;
    const float startGameDistance = piece.totalGameDistance() - length;
    // Samples lie at most half a tile apart. With tiles of 40, a 90 metre piece is cut into
    // ceil(90 / 20) = 5 stretches of 18 metres, giving six points with both ends included.
    const float sampleStep = _style.size * 0.5f;
    const int samples = std::max(1, static_cast<int>(std::ceil(length / sampleStep)));
    TrackInfo info;

    // Under a jump the land drops away: from the launch to the landing, deeper than either.
    if (previousSectionEnd != nullptr) {
        TrackInfo launch;
        previousSectionEnd->GetTrackInfo({0.0f, previousSectionEnd->totalDistance()}, 0.0f, launch, false,
                                         Engine::Space::World);
        piece.GetTrackInfo({0.0f, startDistance}, 0.0f, info, false, Engine::Space::World);
        const Vector3 from = launch.position;
        const Vector3 to = info.position;
        // One depth serves the whole gap, measured from the lower end. With the default 40 and 25,
        // a launch at 10 and a landing at 4 give 4 - 65 = -61, which terraces of 6 lower to -66.
        const float ground = std::min(from.y, to.y) - _clearance - _jumpDepth;
        const float gap = Engine::Vec::Magnitude(to - from);
        const int steps = std::max(1, static_cast<int>(std::ceil(gap / sampleStep)));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // Tiles under the gap carry the game distance of the landing, so Trim keeps them until
            // the tube is well past it.
            TouchAround(from + (to - from) * t, ground, _jumpReach, startGameDistance);
        }
    }

    // A joint between two pieces is touched from both sides, which does no harm: Touch keeps the
    // lowest level and the furthest distance.
    for (int i = 0; i <= samples; ++i) {
        const float along = length * static_cast<float>(i) / static_cast<float>(samples);
        piece.GetTrackInfo({0.0f, startDistance + along}, 0.0f, info, false, Engine::Space::World);
        TouchAround(info.position, info.position.y - _clearance, _reach, startGameDistance + along);
    }

    // The first listed section never has a previous end, so that alone does not mark the start of
    // the run; the piece must also begin at game distance 0 or less.
    if (!_startPlaced && _startTower != nullptr && previousSectionEnd == nullptr && piece.previousTrack() == nullptr &&
        startGameDistance <= 0.0f) {
        piece.GetTrackInfo({0.0f, startDistance}, 0.0f, info, false, Engine::Space::World);
        _startTower->transform()->SetPositionAndRotation(info.position, Upright(info.rotation));
        _startPlaced = true;
    }

    // Trestle spots are multiples of the spacing along the chute, not counted afresh for each
    // piece. With a spacing of 12, a piece from 20 to 50 gets them at 24, 36 and 48, and the next
    // one begins at 60. The end is left out, so a spot exactly on a joint belongs to the later
    // piece alone.
    if (_supports == nullptr || _supportSpacing <= 0.0f) {
        return;
    }
    // Trestles every so many metres of the chain, evenly across the pieces.
    for (float d = std::ceil(startDistance / _supportSpacing) * _supportSpacing; d < startDistance + length;
         d += _supportSpacing) {
        piece.GetTrackInfo({0.0f, d}, 0.0f, info, false, Engine::Space::World);
        // The offset is turned with the track, so on a banked piece the cap still lies under the
        // chute's own underside, while the trestle itself stands upright.
        const Vector3 top = info.position + info.rotation * Vector3(0.0f, -_supportDepth, 0.0f);
        float ground = 0.0f;
        // No trestle stands where no tile is laid or where less than a metre is left below the
        // chute.
        if (!GroundLevelAt(top.x, top.z, ground) || top.y - ground < 1.0f) {
            continue;
        }
        TrackSupport* support = _supports->ActivateObject();
        if (support != nullptr) {
            support->Place(top, Upright(info.rotation), piece.GetWidth(d) + _supportWidth, top.y - ground,
                           piece.GetGameDistance(d));
        }
    }
}

void Scenery::TouchAround(const Vector3& point, float ground, float reach, float gameDistance) {
    // The grid is laid over the frame the run started in, so that a shifted world keeps its
    // tiles where they were and lays new ones in line with them.
    const float size = _style.size;
    const float level = Terrace(ground);
    const Engine::WorldOffset& offset = Engine::WorldOrigin::offset();
    // The choice of squares is coarse; only the centres need the full precision of the offset.
    const Engine::WorldOffset start = Engine::WorldOrigin::ToStartFrame(point);
    const float startX = static_cast<float>(start.x);
    const float startZ = static_cast<float>(start.z);
    const int firstColumn = static_cast<int>(std::floor((startX - reach) / size));
    const int lastColumn = static_cast<int>(std::floor((startX + reach) / size));
    const int firstRow = static_cast<int>(std::floor((startZ - reach) / size));
    const int lastRow = static_cast<int>(std::floor((startZ + reach) / size));
    // Half a tile is added because distances are measured to tile centres. For a point at the
    // grid's origin with reach 150 and tiles of 40 the limit is 170 squared, 28900: a centre at
    // (60, 140) gives 23200 and is taken, one at (100, 140) gives 29600 and is not.
    const float reachSquared = (reach + size * 0.5f) * (reach + size * 0.5f);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const float dx = (static_cast<float>(column) + 0.5f) * size - startX;
            const float dz = (static_cast<float>(row) + 0.5f) * size - startZ;
            if (dx * dx + dz * dz > reachSquared) {
                continue;
            }
            // Looking for the square first keeps it to one active tile, which CellAt relies on
            // when it returns the first match.
            if (SceneryCell* cell = CellAt(column, row)) {
                cell->Touch(level, gameDistance);
                continue;
            }
            SceneryCell* cell = _cells->ActivateObject();
            if (cell == nullptr) {
                continue;
            }
            const std::uint32_t hash = SquareHash(column, row);
            Engine::Mesh* mesh = _tileMeshes[hash % _tileMeshes.size()].get();
            const Vector3 centre(static_cast<float>((column + 0.5) * size - offset.x), level,
                                 static_cast<float>((row + 0.5) * size - offset.z));
            // The turn uses bits above the lowest eight, so that it is not simply tied to the
            // choice of mesh.
            cell->Place(column, row, centre, mesh, static_cast<int>((hash >> 8) % 4u), gameDistance);
        }
    }
}

SceneryCell* Scenery::CellAt(int column, int row) const {
    for (SceneryCell* cell = _cells->firstActiveObject(); cell != nullptr; cell = cell->nextComponent()) {
        if (cell->column() == column && cell->row() == row) {
            return cell;
        }
    }
    return nullptr;
}

// Gives the level the tile is heading for, not the one it shows, so a trestle reaches the sea
// where it will settle. When it returns false, level is left as it was.
bool Scenery::GroundLevelAt(float x, float z, float& level) const {
    if (_cells == nullptr) {
        return false;
    }
    const Engine::WorldOffset start = Engine::WorldOrigin::ToStartFrame(Vector3(x, 0.0f, z));
    const float size = _style.size;
    const SceneryCell* cell = CellAt(static_cast<int>(std::floor(static_cast<float>(start.x) / size)),
                                     static_cast<int>(std::floor(static_cast<float>(start.z) / size)));
    if (cell == nullptr) {
        return false;
    }
    level = cell->level();
    return true;
}

// With the tube at 500 and 90 kept behind, a tile last wanted at 405 goes and one at 410 stays.
// The whole list of tiles is searched, since Touch can raise the distance of a tile laid long ago.
void Scenery::Trim(float tubeGameDistance) {
    const float behind = tubeGameDistance - _keepBehind;
    for (SceneryCell* cell = _cells->firstActiveObject(); cell != nullptr;) {
        // Taken before the tile goes back to the pool, as it would no longer be a sound place to
        // continue the active list from.
        SceneryCell* next = cell->nextComponent();
        if (cell->gameDistance() < behind) {
            _cells->DeactivateObject(cell);
        }
        cell = next;
    }
    if (_supports == nullptr) {
        return;
    }
    while (TrackSupport* oldest = _supports->firstActiveObject()) {
        // A trestle keeps the distance it was placed with, and they are placed in order along the
        // chute, so the first one still needed ends the search.
        if (oldest->gameDistance() >= behind) {
            break;
        }
        _supports->DeactivateObject(oldest);
    }
}

int Scenery::cellCount() const {
    return _cells != nullptr ? _cells->activeObjects() : 0;
}

int Scenery::supportCount() const {
    return _supports != nullptr ? _supports->activeObjects() : 0;
}

} // namespace Game
