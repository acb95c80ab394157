/*
 * Chooses track pieces at random from authored lists and appends them to a template queue. A fill
 * gathers the segments that suit the remaining distance and heading, picks one, updates both
 * values and repeats until the distance is used up or nothing fits; the mirrors set aside on the
 * way are queued last. Transitions are looked up in a map that OnAfterLoad builds from the
 * authored list, so it has to run before those lookups.
 */
#include "game/track/TrackSegmentCollection.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "game/track/TrackSegment.h"
#include "game/track/TrackTemplateQueue.h"
#include "game/track/WaterTrack.h"

#include <cmath>

ENGINE_REGISTER_ASSET(Game::TrackSegmentCollection, "TrackSegmentCollection");

namespace Game {
namespace {

// A turn of exactly 90 degrees leaves a rounding residue of about 1e-7 in the dot product, of
// either sign; anything within this of perpendicular counts as turning too far.
constexpr float kPerpendicularTolerance = 1e-5f;

// The dot product is the cosine of the angle between the turned forward axis and the fixed one: 60
// degrees gives 0.5 and passes, 120 gives -0.5 and fails.
bool KeepsHeading(const Engine::Quaternion& rotation) {
    return Engine::Vec::Dot(rotation * Engine::Vectors::forward, Engine::Vectors::forward) >
           kPerpendicularTolerance;
}

template <class T> std::vector<T> Reserved() {
    std::vector<T> made;
    made.reserve(TrackSegmentCollection::scratchCapacity);
    return made;
}

// The list must not be empty. Its size serves as an exclusive upper bound, so 3 elements give an
// index from 0 to 2.
template <class T> const T& RandomElement(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

} // namespace

void Transition::Fields(Engine::FieldVisitor& visitor) {
    visitor("targetCollection", targetCollection);
    visitor("track", track);
}

std::vector<ValidTrackSegment> TrackSegmentCollection::_validSegments = Reserved<ValidTrackSegment>();
std::vector<WaterTrack*> TrackSegmentCollection::_mirroredTracks = Reserved<WaterTrack*>();

void TrackSegmentCollection::Fields(Engine::FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_trackSegments", _trackSegments);
    visitor("_transitions", _transitions);
    visitor("_startPieces", _startPieces);
    visitor("_endPieces", _endPieces);
}

void TrackSegmentCollection::OnAfterLoad() {
    _organizedTransitions.clear();
    for (const Transition& transition : _transitions) {
        if (transition.targetCollection != nullptr) {
            // emplace leaves an existing entry alone, which is what lets the first transition to a
            // target win. A null track is stored as well.
            _organizedTransitions.emplace(transition.targetCollection, transition.track);
        }
    }
}

void TrackSegmentCollection::AddStartTrack(TrackTemplateQueue& trackTemplates) const {
    if (!_startPieces.empty()) {
        trackTemplates.Enqueue(RandomElement(_startPieces));
    }
}

void TrackSegmentCollection::AddEndTrack(TrackTemplateQueue& trackTemplates) const {
    if (!_endPieces.empty()) {
        trackTemplates.Enqueue(RandomElement(_endPieces));
    }
}

float TrackSegmentCollection::AddFillTracks(TrackTemplateQueue& trackTemplates, Engine::Quaternion rotation,
                                            float distance) const {
    std::vector<ValidTrackSegment>& candidates = _validSegments;
    std::vector<WaterTrack*>& deferred = _mirroredTracks;
    deferred.clear();

    while (distance > 0.0f) {
        candidates.clear();
        for (const TrackSegment* segment : _trackSegments) {
            // A segment of no length would never use the distance up.
            if (segment == nullptr || segment->track() == nullptr || !(segment->totalDistance > 0.0f)) {
                continue;
            }
            // Overshooting by up to the whole remaining distance is allowed.
            if (std::fabs(distance - segment->totalDistance) > distance) {
                // With 100 left, a segment of 200 still passes, since the difference is exactly
                // 100, while one of 201 is skipped.
                continue;
            }
            if (KeepsHeading(rotation * segment->deltaRotation)) {
                candidates.push_back({segment->track(), segment->mirroredTrack(), segment->deltaRotation,
                                      segment->totalDistance, segment->mirrored()});
            }
            // The pair can also be laid mirror first, turning the other way, with the original
            // piece deferred instead. One mirrored segment can therefore be a candidate twice, and
            // each direction has its own heading check.
            if (segment->mirrored()) {
                const Engine::Quaternion reversed = Engine::Quat::Inverse(segment->deltaRotation);
                if (KeepsHeading(rotation * reversed)) {
                    candidates.push_back(
                        {segment->mirroredTrack(), segment->track(), reversed, segment->totalDistance, true});
                }
            }
        }
        if (candidates.empty()) {
            break;
        }
        // This refers into the shared scratch list, so it holds only until the next pass clears
        // that list.
        const ValidTrackSegment& choice = RandomElement(candidates);
        trackTemplates.Enqueue(choice.track);
        rotation = rotation * choice.deltaRotation;
        // A mirrored segment's distance already includes its deferred piece: with 100 left, a pair
        // totalling 60 leaves 40, and queuing the mirror later subtracts nothing more.
        distance -= choice.distance;
        if (choice.mirrored) {
            deferred.push_back(choice.mirroredTrack);
        }
    }

    // Walking backwards closes the latest bend first: choosing A and then B, both mirrored, queues
    // A, B, mirror of B, mirror of A.
    for (auto it = deferred.rbegin(); it != deferred.rend(); ++it) {
        trackTemplates.Enqueue(*it);
    }
    deferred.clear();
    return distance;
}

// Draws from the authored list rather than the map, so a target listed twice is twice as likely to
// come up.
TrackSegmentCollection* TrackSegmentCollection::GetRandomConnectedCollection() const {
    return _transitions.empty() ? nullptr : RandomElement(_transitions).targetCollection;
}

void TrackSegmentCollection::AddTransition(TrackTemplateQueue& trackTemplates,
                                           const TrackSegmentCollection* collection) const {
    if (WaterTrack* track = GetTransitionTrackToCollection(collection)) {
        trackTemplates.Enqueue(track);
    }
}

// Only the key is checked, so a transition that joins directly, with a null piece, still counts.
bool TrackSegmentCollection::CanTransitionToCollection(const TrackSegmentCollection* collection) const {
    return _organizedTransitions.find(collection) != _organizedTransitions.end();
}

WaterTrack*
TrackSegmentCollection::GetTransitionTrackToCollection(const TrackSegmentCollection* targetCollection) const {
    auto found = _organizedTransitions.find(targetCollection);
    return found != _organizedTransitions.end() ? found->second : nullptr;
}

} // namespace Game
