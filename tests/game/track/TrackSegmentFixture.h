/*
 * Builds track data in code for the track tests, without reading content files. Library makes
 * piece templates in its own template scene, and assets whose fields are filled by name and then
 * passed through OnAfterLoad, which derives the remaining values. Collections may refer to each
 * other, so they are created empty by Collection() and filled by Author() once their targets
 * exist. The pointers handed out belong to the Library and must not be used after it is gone.
 * Names turns a built queue into strings that a test can compare.
 */
#pragma once

#include "game/AssignFields.h"

#include "engine/content/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Scalar.h"
#include "game/generation/TrackGenerationSettings.h"
#include "game/track/TrackSegment.h"
#include "game/track/TrackSegmentCollection.h"
#include "game/track/TrackTemplateQueue.h"
#include "game/track/WaterTrack.h"
#include "paths/ArcSplinePath.h"
#include "paths/ArcSplinePathPoint.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace SegmentTesting {

using Testing::FieldValue;

// Authored track data made in code: piece templates in a template scene, and segment, collection
// and settings assets whose fields are set through their field lists and then loaded.
class Library {
public:
    Library() = default;
    // The library owns its assets by raw pointer, so a copy would destroy them a second time.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    // A destructor's body runs before the members go, so the assets are destroyed while the
    // template scene and the application still exist.
    ~Library() {
        for (Engine::DataAsset* asset : _assets) {
            Engine::Object::DestroyImmediate(asset);
        }
    }

    // A template piece with a straight centre line of `length`.
    Game::WaterTrack* Straight(const std::string& name, float length) {
        return Piece(name, {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, length}, {0, 0, 0}}});
    }
    // A template piece that bends by `degrees` about the up axis (positive to the right) on a
    // circle of `radius`.
    Game::WaterTrack* Bend(const std::string& name, float degrees, float radius = 20.0f) {
        const float angle = degrees * Engine::Scalar::Deg2Rad;
        // For 30 degrees and radius 20 the end is at x = 20 * (1 - 0.866) = 2.68 and z = 20 * 0.5
        // = 10. Cosine is the same for -30, so the sign is put on x by hand to give -2.68, and z
        // uses the absolute angle so that a left bend still runs forward.
        const Engine::Vector3 end(radius * (1.0f - std::cos(angle)) * (degrees < 0 ? -1.0f : 1.0f), 0.0f,
                                  radius * std::sin(std::fabs(angle)));
        // Turning the end point by the same angle keeps it tangent to the circle.
        return Piece(name, {{{0, 0, 0}, {0, 0, 0}}, {end, {0, degrees, 0}}});
    }

    Game::TrackSegment* Segment(Game::WaterTrack* track, Game::WaterTrack* mirroredTrack = nullptr) {
        auto* segment = Make<Game::TrackSegment>();
        Testing::AssignFields(*segment, {{"_track", track}, {"_mirroredTrack", mirroredTrack}});
        // Derives the length and turn from the two tracks, so it has to follow the assignment.
        segment->OnAfterLoad();
        return segment;
    }

    // Collections refer to each other, so they are made first and authored afterwards.
    Game::TrackSegmentCollection* Collection() { return Make<Game::TrackSegmentCollection>(); }

    // A null track means that the target is joined directly, with no piece between. An entry with
    // a null target is dropped on loading.
    struct Way {
        Game::TrackSegmentCollection* target;
        Game::WaterTrack* track;
    };
    void Author(Game::TrackSegmentCollection& collection, const std::vector<Game::TrackSegment*>& segments,
                const std::vector<Way>& transitions, const std::vector<Game::WaterTrack*>& startPieces,
                const std::vector<Game::WaterTrack*>& endPieces) {
        std::vector<FieldValue> ways;
        for (const Way& way : transitions) {
            ways.push_back(FieldValue::Record({{"targetCollection", way.target}, {"track", way.track}}));
        }
        Testing::AssignFields(collection, {{"_trackSegments", References(segments)},
                                           {"_transitions", FieldValue::List(ways)},
                                           {"_startPieces", References(startPieces)},
                                           {"_endPieces", References(endPieces)}});
        // The lookup by target is built here from the transitions just assigned, so authoring a
        // collection again replaces its old ways.
        collection.OnAfterLoad();
    }

    Game::TrackGenerationSettings* Settings(const std::vector<Game::TrackSegmentCollection*>& collections,
                                            float maxCollectionDistance) {
        auto* settings = Make<Game::TrackGenerationSettings>();
        Testing::AssignFields(*settings, {{"_collections", References(collections)},
                                          {"_maxCollectionDistance", maxCollectionDistance}});
        settings->OnAfterLoad();
        return settings;
    }

private:
    Game::WaterTrack* Piece(const std::string& name, std::vector<Paths::ArcSplinePathPoint> points) {
        Engine::SceneObject* object = _templates.CreateSceneObject(name);
        auto* path = object->AddComponent<Paths::ArcSplinePath>();
        path->SetPoints(std::move(points));
        // The path is complete before WaterTrack is added, so the track never sees an object
        // without its centre line.
        path->Rebuild();
        return object->AddComponent<Game::WaterTrack>();
    }

    template <class T> T* Make() {
        T* asset = Engine::DataAsset::CreateInstance<T>();
        // Assets made here are listed for the destructor; one created another way would not be
        // destroyed with the library.
        _assets.push_back(asset);
        return asset;
    }

    template <class T> static FieldValue References(const std::vector<T*>& objects) {
        std::vector<FieldValue> values;
        for (T* object : objects) {
            // A null entry stays null through the cast, so a test can author a list with a missing
            // reference.
            values.emplace_back(static_cast<Engine::Object*>(object));
        }
        return FieldValue::List(std::move(values));
    }

    // First member, so it is constructed before the template scene and outlives it.
    Engine::Application _app;
    Engine::Scene _templates{"Templates", Engine::Scene::Kind::Templates};
    std::vector<Engine::DataAsset*> _assets;
};

// The queued templates, front first, by name.
inline std::vector<std::string> Names(const Game::TrackTemplateQueue& queue) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < queue.count(); ++i) {
        // An empty slot gets a visible name, so it shows up in a failed comparison instead of
        // being dereferenced.
        names.push_back(queue[i] != nullptr ? queue[i]->sceneObject()->name : "(none)");
    }
    return names;
}

} // namespace SegmentTesting
