/*
 * Keeps a row of track sections going around the moving player. Start prepares the section pool,
 * the patterns and their item data, then opens the first section. Each Update lets the active
 * sections lay and trim pieces and items, returns emptied ones to the pool, and opens another once
 * the newest has no templates left. OpenNextSection works out the landing point from the launch at
 * the last piece's end, and may move the world back before it places the new section there.
 * _activeSections runs from oldest to newest, an order that both trimming and opening rely on.
 */
#include "game/generation/TrackGenerator.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WorldOrigin.h"
#include "engine/math/Quaternion.h"
#include "game/UpdateOrders.h"
#include "game/track/HeadingFrame.h"
#include "game/tube/PlayerCharacterMovementStats.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/generation/TrackGenerationSettings.h"
#include "game/track/TrackInfo.h"
#include "game/items/TrackItemPattern.h"
#include "game/items/TrackItemPatternDifficultyGroup.h"
#include "game/track/WaterTrack.h"

ENGINE_REGISTER_COMPONENT(Game::TrackGenerator, "TrackGenerator", Game::UpdateOrders::trackGenerator);

namespace Game {

using Engine::Vector3;

namespace {

// Every section begins just behind where it is placed, so the tube lands on it, not beyond it.
const Vector3 firstSectionStart{0.0f, 0.0f, -1.5f};
constexpr float sectionStartSetBack = 1.0f;

} // namespace

void TrackGenerator::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_playerCharacter", _playerCharacter);
    visitor("_settings", _settings);
    visitor("_generationGameDistanceRange", _generationGameDistanceRange);
    visitor("_generationDistanceRange", _generationDistanceRange);
    visitor("_itemDistanceCalculator", _itemDistanceCalculator);
    visitor("_trackVisibilityDistance", _trackVisibilityDistance);
    visitor("_itemVisibilityDistance", _itemVisibilityDistance);
    visitor("_itemSpawnDistance", _itemSpawnDistance);
    visitor("_flightTimeOffset", _flightTimeOffset);
    visitor("_worldShiftDistance", _worldShiftDistance);
}

float TrackGenerator::GetGenerationDistance(float gameDistance) const {
    return _generationDistanceRange.Lerp(_generationGameDistanceRange.InverseLerp(gameDistance));
}

void TrackGenerator::Start() {
    // Returning before the recycler is made leaves it null, which is what Update tests before it
    // does any work.
    if (_playerCharacter == nullptr || _settings == nullptr) {
        Engine::Log::Error("TrackGenerator on '" + sceneObject()->name +
                           "' needs _playerCharacter and _settings: it lays no track");
        return;
    }
    _trackGeneratorSectionRecycler = std::make_unique<TrackGeneratorSection::Recycler>(3);
    _activeSections.reserve(3);
    _spawnDataCollection = std::make_unique<TrackItemSpawnDataCollection>();

    _patternCollection = TrackItemPatternDifficultyGroup::GetPatternCollection();
    // The check starts at the lowest difficulty distance a section can ask for at its first spawn
    // point. A gap is logged but generation goes on, since UpdateItems steps over places that have
    // no pattern.
    const std::string uncovered =
        _patternCollection.FindUncoveredDistances(_itemDistanceCalculator.LowestItemPatternDistance(_itemSpawnDistance));
    if (!uncovered.empty()) {
        Engine::Log::Error("TrackGenerator on '" + sceneObject()->name + "': " + uncovered);
    }
    // Sections keep a pointer to this collection and pass it to the patterns that create items, so
    // the patterns add their data before the first section opens.
    for (const TrackItemPattern* pattern : _patternCollection.patterns) {
        pattern->AddItemData(*_spawnDataCollection);
    }

    TrackGeneratorSection* first = _trackGeneratorSectionRecycler->ActivateObject();
    first->Initialize(*_spawnDataCollection, *_settings, firstSectionStart, _generationDistanceRange.min,
                      _itemSpawnDistance, 0.0f);
    // The tube's position is not read here: the first view is built around the world origin, with
    // removal switched off.
    const Vector3 origin{0.0f, 0.0f, 0.0f};
    first->UpdateWaterTracks(origin, _trackVisibilityDistance * _trackVisibilityDistance, false);
    first->UpdateItems(origin, _patternCollection, _playerCharacter->movementStats(), _itemDistanceCalculator,
                       _itemVisibilityDistance * _itemVisibilityDistance, false);
    _activeSections.push_back(first);
}

void TrackGenerator::Update() {
    if (_trackGeneratorSectionRecycler == nullptr || _activeSections.empty()) {
        return;
    }
    const Vector3 player = _playerCharacter->position();
    const PlayerCharacterMovementStats movementStats = _playerCharacter->movementStats();
    const float sqrTrackVisibility = _trackVisibilityDistance * _trackVisibilityDistance;
    const float sqrItemVisibility = _itemVisibilityDistance * _itemVisibilityDistance;
    for (std::size_t i = 0; i < _activeSections.size(); ++i) {
        const bool oldest = i == 0;
        _activeSections[i]->UpdateWaterTracks(player, sqrTrackVisibility, oldest);
        _activeSections[i]->UpdateItems(player, _patternCollection, movementStats, _itemDistanceCalculator,
                                        sqrItemVisibility, oldest);
    }
    // Walking backwards keeps the indices still to be visited valid when an element is erased.
    for (std::size_t i = _activeSections.size(); i-- > 0;) {
        TrackGeneratorSection* section = _activeSections[i];
        if (section->empty()) {
            _activeSections.erase(_activeSections.begin() + static_cast<std::ptrdiff_t>(i));
            TrackGeneratorSection::Deactivate(section);
        }
    }
    if (_activeSections.empty()) {
        return;
    }
    if (_activeSections.back()->finishedSpawningTracks()) {
        OpenNextSection(movementStats);
    }
}

void TrackGenerator::OpenNextSection(const PlayerCharacterMovementStats& movementStats) {
    WaterTrack* end = _activeSections.back()->endTrack;
    if (end == nullptr) {
        return;
    }
    TrackInfo info;
    end->GetTrackInfo({0.0f, end->totalDistance()}, _playerCharacter->radius(), info, false, Engine::Space::World);

    // The launch off the end: level along the track's heading, rising with the track's pitch.
    const float endGameDistance = end->totalGameDistance();
    const float speed = movementStats.GetTargetVelocity(end->totalDistance(), endGameDistance);
    const Vector3 horizontal = HeadingFrame(info) * Vector3(0.0f, 0.0f, speed);
    const float rise = (info.rotation * Vector3(0.0f, 0.0f, speed)).y;
    const float gravity = _playerCharacter->gravity();
    // The time to come back to the launch height, plus a random margin.
    float flightTime = _flightTimeOffset.Lerp(Engine::Random::value());
    // Height above the launch is rise * t + 0.5 * gravity * t * t, which is zero again at t = -2 *
    // rise / gravity. With rise 5, gravity -10 and a margin of 0.5, the flight takes 1 + 0.5 = 1.5
    // and ends at 7.5 - 11.25 = -3.75, that is 3.75 below the launch. Without gravity there is no
    // return to that height, so the margin alone is the flight time.
    if (gravity != 0.0f) {
        flightTime -= 2.0f * rise / gravity;
    }
    Vector3 landing = info.position + Vector3(horizontal.x * flightTime,
                                              rise * flightTime + 0.5f * gravity * flightTime * flightTime,
                                              horizontal.z * flightTime);
    // This comes before the shift, while landing.y is still in the same coordinates as the laid
    // pieces. FollowWorldShift then carries this kill height along with those of the other pieces.
    end->SetKillHeight(landing.y);
    if (_worldShiftDistance > 0.0f && Engine::Vec::SqrMagnitude(landing) > _worldShiftDistance * _worldShiftDistance) {
        // `landing` is a local copy that does not move with the world, so the shift is taken off
        // by hand. The new section is placed afterwards and needs no correction.
        landing -= Engine::WorldOrigin::Shift(landing);
    }

    // The gap counts as game distance too: at speed 20, a flight of 1.5 adds 30 to the game
    // distance of the track's end.
    const float startGameDistance = endGameDistance + speed * flightTime;
    TrackGeneratorSection* next = _trackGeneratorSectionRecycler->ActivateObject();
    next->Initialize(*_spawnDataCollection, *_settings, {landing.x, landing.y, landing.z - sectionStartSetBack},
                     GetGenerationDistance(startGameDistance), _itemSpawnDistance, startGameDistance);
    _activeSections.push_back(next);
}

void TrackGenerator::OnEnable() {
    Engine::WorldOrigin::onShifted.Subscribe<&TrackGenerator::FollowWorldShift>(this);
}

void TrackGenerator::OnDisable() {
    Engine::WorldOrigin::onShifted.Unsubscribe<&TrackGenerator::FollowWorldShift>(this);
}

void TrackGenerator::FollowWorldShift(const Vector3& shift) {
    // The pieces moved with the world; their kill heights are world heights.
    for (TrackGeneratorSection* section : _activeSections) {
        // The walk includes endTrack but does not follow its link, so it stays within this
        // section's own pieces.
        for (WaterTrack* piece = section->startTrack; piece != nullptr;
             piece = piece == section->endTrack ? nullptr : piece->nextTrack()) {
            piece->FollowWorldShift(shift.y);
        }
    }
}

void TrackGenerator::OnDestroy() {
    // The scene takes the pieces and items down with it; the sections only forget them.
    _activeSections.clear();
    // The sections came from this recycler, so the list of raw pointers to them is emptied first.
    _trackGeneratorSectionRecycler.reset();
}

} // namespace Game
