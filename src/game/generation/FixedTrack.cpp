/*
 * Lays a fixed list of track sections in order, with a jump between each and the next. Each
 * section is activated and placed at the current start, its remaining pieces are chained on, and
 * the flight off its end is computed to find where the next one begins. Start, heading and game
 * distance carry from one section to the next, so the order of the list matters.
 */
#include "game/generation/FixedTrack.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterTrack.h"

ENGINE_REGISTER_COMPONENT(Game::FixedTrack, "FixedTrack");

namespace Game {

void FixedTrack::Section::Fields(Engine::FieldVisitor& visitor) {
    visitor("pieces", pieces);
}

void FixedTrack::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_sections", _sections);
    visitor("_flightMargin", _flightMargin);
}

void FixedTrack::OnCreate() {
    // Returns before any piece is activated: without the tube's radius, speed and gravity no
    // section could be placed after the first.
    if (_tube == nullptr) {
        Engine::Log::Warning("FixedTrack '" + sceneObject()->path() + "' has no tube: the jumps cannot be measured");
        return;
    }
    Engine::Vector3 start = transform()->position();
    Engine::Quaternion heading = transform()->rotation();
    float gameDistance = 0.0f;
    for (const Section& section : _sections) {
        // A skipped section adds no entry below, so indices into the starts and ends can differ
        // from those into _sections.
        if (section.pieces.empty() || section.pieces.front() == nullptr) {
            continue;
        }
        WaterTrack* first = WaterTrack::Activate(section.pieces.front());
        first->PositionAsFirstTrack(start, heading, gameDistance);
        WaterTrack* last = Lay(section, first);
        _sectionStarts.push_back(first);
        _sectionEnds.push_back(last);

        // Where a tube leaving the end at its target speed comes back to its launch height.
        TrackInfo end;
        last->GetTrackInfo({0.0f, last->totalDistance()}, _tube->radius(), end);
        const float speed = _tube->movementStats().GetTargetVelocity(last->totalDistance(), last->totalGameDistance());
        const Engine::Vector3 right = Engine::Quat::Rotate(end.rotation, {1.0f, 0.0f, 0.0f});
        // Crossing with world up leaves no vertical part, so the heading stays level however the
        // end slopes or banks.
        const Engine::Vector3 levelForward = Engine::Vec::Cross(right, {0.0f, 1.0f, 0.0f});
        const Engine::Vector3 horizontal =
            Engine::Quat::Rotate(Engine::Quat::LookRotation(levelForward), {0.0f, 0.0f, speed});
        const float rise = Engine::Quat::Rotate(end.rotation, {0.0f, 0.0f, speed}).y;
        const float gravity = _tube->gravity();
        // A climb of 5 under gravity -10 returns to launch height after 1 s. A margin of 0.1 makes
        // it 1.1 s, and the landing lies 5.5 - 6.05 = -0.55 below the launch.
        const float flight = gravity < 0.0f ? _flightMargin - 2.0f * rise / gravity : _flightMargin;
        const Engine::Vector3 landing =
            end.position + Engine::Vector3(horizontal.x * flight, rise * flight + 0.5f * gravity * flight * flight,
                                           horizontal.z * flight);
        last->SetKillHeight(landing.y);

        // The next section starts one unit back along world z and always with identity heading,
        // whatever the direction of the jump.
        start = landing - Engine::Vector3(0.0f, 0.0f, 1.0f);
        heading = Engine::Quat::Identity();
        // The flight counts as distance too: speed 20 for 1.1 s adds 22.
        gameDistance = last->totalGameDistance() + speed * flight;
    }
}

WaterTrack* FixedTrack::Lay(const Section& section, WaterTrack* first) {
    WaterTrack* last = first;
    for (size_t i = 1; i < section.pieces.size(); ++i) {
        // Null entries are skipped and the next piece attaches to the last one laid, so they leave
        // no gap.
        if (section.pieces[i] == nullptr) {
            continue;
        }
        WaterTrack* next = WaterTrack::Activate(section.pieces[i]);
        next->AttachToTrack(*last);
        last = next;
    }
    return last;
}

} // namespace Game
