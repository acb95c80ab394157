#include "game/play/Autopilot.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerInput.h"
#include "game/UpdateOrders.h"
#include "game/tube/Controller.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/items/TrackObstacle.h"
#include "game/track/WaterTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_REGISTER_COMPONENT(Game::Autopilot, "Autopilot", Game::UpdateOrders::autopilot);

namespace Game {

namespace {
// Its own pointer, so that a mouse or a real finger at the same time keeps its own drags.
constexpr int fingerId = 7;
} // namespace

void Autopilot::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_controller", _controller);
    visitor("_startDelay", _startDelay);
    visitor("_reactionDelay", _reactionDelay);
    visitor("_precision", _precision);
    visitor("_overshoot", _overshoot);
    visitor("_lookAheadTime", _lookAheadTime);
    visitor("_lookAheadSamples", _lookAheadSamples);
    visitor("_wallMargin", _wallMargin);
    visitor("_openSideMargin", _openSideMargin);
    visitor("_obstacleLookAheadTime", _obstacleLookAheadTime);
    visitor("_obstacleMargin", _obstacleMargin);
    visitor("_deadZone", _deadZone);
    visitor("_maxFingerSpeed", _maxFingerSpeed);
}

void Autopilot::OnCreate() {
    _obstacles = ObstacleList(obstacleCapacity);
}

void Autopilot::OnEnable() {
    TrackObstacle::onTrackObstacleCreated.Subscribe<&Autopilot::OnTrackObstacleCreated>(this);
    _oldest = 0;
    _observationCount = 0;
    _landedTime = -1.0f;
    const Engine::Application* app = Engine::Application::current();
    _random.Seed(app != nullptr ? app->seed() : 0u);
}

void Autopilot::OnDisable() {
    TrackObstacle::onTrackObstacleCreated.Unsubscribe<&Autopilot::OnTrackObstacleCreated>(this);
    Release();
}

void Autopilot::OnTrackObstacleCreated(TrackObstacle* obstacle) {
    _obstacles.AddObstacle(obstacle);
}

void Autopilot::Update() {
    if (_tube == nullptr || _controller == nullptr) {
        return;
    }
    const float now = Engine::Time::time();
    if (_tube->dead()) {
        Release();
        return;
    }
    _obstacles.RemoveObstacles(_tube->totalDistanceTraveled());
    if (!_pressedStart) {
        // Wait until the tube sits on the water, then touch the middle of the screen.
        if (_tube->onTrack() && _landedTime < 0.0f) {
            _landedTime = now;
        }
        if (_landedTime >= 0.0f && now - _landedTime >= _startDelay) {
            Press({0.5f * static_cast<float>(Engine::Screen::width()), 0.5f * static_cast<float>(Engine::Screen::height())});
            _pressedStart = true;
        }
        return;
    }
    if (!_tube->onTrack()) {
        return; // nothing to steer in the air
    }

    Observe(now, ChooseTarget());
    float seen = 0.0f;
    if (!Recall(now, seen)) {
        return;
    }
    // Where the tube is heading now: its lateral position, what its steering still has to cover
    // and what the touch surface has handed it since.
    const float heading = _tube->trackInfo().trackPosition.x + _tube->onTrackState().remainingSteering() + _tube->input;
    if (_missDrawnTime < 0.0f || now - _missDrawnTime >= std::max(_reactionDelay, 0.1f)) {
        _miss = _precision > 0.0f ? _random.Range(-_precision, _precision) : 0.0f;
        _missDrawnTime = now;
    }
    Overshoot(now, seen, heading);
    _aim = seen + _miss + _overshootMiss;
    const float error = _aim - heading;
    if (std::abs(error) > _deadZone) {
        Steer(error);
    }
}

void Autopilot::Overshoot(float now, float seen, float heading) {
    if (_overshoot <= 0.0f) {
        return;
    }
    if (std::abs(seen - _moveTarget) > newMoveDistance) {
        // A new move: the further the hand has to go, the further past it may end up.
        _overshootMiss = (seen - heading) * _random.Range(0.0f, _overshoot);
        _moveTarget = seen;
        _arrivedTime = -1.0f;
        return;
    }
    // It sees that it went too far once the tube is there, or as far as it gets (against a wall),
    // and puts it right a reaction later.
    if (_arrivedTime < 0.0f && (std::abs(_tube->trackInfo().trackPosition.x - _aim) < arrivedDistance ||
                                _tube->trackInfo().collisionInfo.collision)) {
        _arrivedTime = now;
    }
    if (_arrivedTime >= 0.0f && now - _arrivedTime >= _reactionDelay) {
        _overshootMiss = 0.0f;
    }
}

float Autopilot::ChooseTarget() const {
    WaterTrack* track = _tube->trackResult().track;
    const float along = _tube->trackInfo().trackPosition.y;
    const float speed = std::max(_tube->velocity().z, 1.0f);
    const int samples = std::max(_lookAheadSamples, 1);
    float lowest = -std::numeric_limits<float>::infinity();
    float highest = std::numeric_limits<float>::infinity();
    for (int i = 0; i <= samples; ++i) {
        const float distance = along + speed * _lookAheadTime * static_cast<float>(i) / static_cast<float>(samples);
        TrackInfo info;
        const WaterTrackGetInfoResult result = track->GetTrackInfo({0.0f, distance}, _tube->radius(), info);
        const WaterTrack* piece = result.track;
        if (piece == nullptr || distance > piece->totalDistance()) {
            break; // the section ends there: what follows is a jump
        }
        const float halfWidth = piece->GetWidth(distance);
        const float left = _tube->radius() + (piece->leftSideType() == SideType::Open ? _openSideMargin : _wallMargin);
        const float right = _tube->radius() + (piece->rightSideType() == SideType::Open ? _openSideMargin : _wallMargin);
        lowest = std::max(lowest, -halfWidth + left);
        highest = std::min(highest, halfWidth - right);
    }
    if (lowest > highest) {
        return 0.5f * (lowest + highest); // too narrow for both margins: split the difference
    }
    // Obstacles are watched up to the obstacle look-ahead, but not past the end of the laid
    // section: what lies beyond the jump has lateral places of its own.
    const WaterTrack* last = track;
    for (int i = 0; i < 64 && last->nextTrack() != nullptr; ++i) {
        last = last->nextTrack();
    }
    const float reach = std::min(speed * _obstacleLookAheadTime, std::max(last->totalDistance() - along, 0.0f));
    return ClearestLateral(lowest, highest, std::clamp(0.0f, lowest, highest), reach);
}

float Autopilot::Crowding(float lateral, float reach) const {
    const float travelled = _tube->totalDistanceTraveled();
    float crowding = 0.0f;
    for (int i = 0; i < _obstacles.count; ++i) {
        const TrackObstacle* obstacle = _obstacles[i];
        const float ahead = obstacle->gameDistance - travelled;
        if (ahead <= 0.0f || ahead > reach || !obstacle->sceneObject()->activeSelf()) {
            continue;
        }
        const float room = obstacle->radius() + _tube->radius() + _obstacleMargin;
        const float overlap = room - std::abs(lateral - obstacle->trackInfo.trackPosition.x);
        if (overlap > 0.0f) {
            // The nearest obstacles count most: there is least time left to get round them.
            crowding += overlap * (1.0f - 0.8f * ahead / reach);
        }
    }
    return crowding;
}

float Autopilot::ClearestLateral(float lowest, float highest, float preferred, float reach) const {
    if (reach <= 0.0f || _obstacles.count == 0) {
        return preferred;
    }
    float best = preferred;
    float bestScore = std::numeric_limits<float>::infinity();
    const auto consider = [&](float lateral) {
        lateral = std::clamp(lateral, lowest, highest);
        // A little preference for the safe centre keeps it from wandering when nothing is near.
        const float score = Crowding(lateral, reach) + 0.02f * std::abs(lateral - preferred);
        if (score < bestScore) {
            bestScore = score;
            best = lateral;
        }
    };
    consider(preferred);
    constexpr int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        consider(lowest + (highest - lowest) * static_cast<float>(i) / static_cast<float>(steps));
    }
    // Right beside each obstacle near enough to matter: the edges of the gaps between them.
    const float travelled = _tube->totalDistanceTraveled();
    for (int i = 0; i < _obstacles.count; ++i) {
        const TrackObstacle* obstacle = _obstacles[i];
        const float ahead = obstacle->gameDistance - travelled;
        if (ahead <= 0.0f || ahead > reach || !obstacle->sceneObject()->activeSelf()) {
            continue;
        }
        const float room = obstacle->radius() + _tube->radius() + _obstacleMargin;
        consider(obstacle->trackInfo.trackPosition.x - room);
        consider(obstacle->trackInfo.trackPosition.x + room);
    }
    return best;
}

void Autopilot::Observe(float time, float target) {
    const int slot = (_oldest + _observationCount) % observationCapacity;
    _observations[static_cast<size_t>(slot)] = {time, target};
    if (_observationCount < observationCapacity) {
        ++_observationCount;
    } else {
        _oldest = (_oldest + 1) % observationCapacity;
    }
    // Forget what is older than the reaction needs, keeping the newest such observation.
    while (_observationCount > 1) {
        const Observation& next = _observations[static_cast<size_t>((_oldest + 1) % observationCapacity)];
        if (time - next.time < _reactionDelay) {
            break;
        }
        _oldest = (_oldest + 1) % observationCapacity;
        --_observationCount;
    }
}

bool Autopilot::Recall(float time, float& target) const {
    if (_observationCount == 0) {
        return false;
    }
    const Observation& oldest = _observations[static_cast<size_t>(_oldest)];
    if (time - oldest.time < _reactionDelay) {
        return false;
    }
    target = oldest.target;
    return true;
}

void Autopilot::Steer(float metres) {
    const float sensitivity = _controller->sensitivity();
    if (sensitivity <= 0.0f) {
        return;
    }
    float pixels = metres / sensitivity * Engine::Screen::dpi();
    const float reach = _maxFingerSpeed * Engine::Time::deltaTime();
    pixels = std::clamp(pixels, -reach, reach);

    const float width = static_cast<float>(Engine::Screen::width());
    const float margin = 0.05f * width;
    float x = _finger.x + pixels;
    if (!_fingerDown || x < margin || x > width - margin) {
        // Out of room: lift the finger and put it down again in the middle, as a player would.
        Release();
        Press({0.5f * width, _finger.y});
        x = _finger.x + pixels;
    }
    _finger.x = x;
    Engine::PointerInput::Drag(_finger, fingerId);
}

void Autopilot::Press(const Engine::Vector2& position) {
    _finger = position;
    _fingerDown = true;
    Engine::PointerInput::Press(position, fingerId);
}

void Autopilot::Release() {
    if (_fingerDown) {
        Engine::PointerInput::Release(_finger, fingerId);
        _fingerDown = false;
    }
}

} // namespace Game
