#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "game/track/TrackInfo.h"

namespace Game {

// Where the tube's body mesh lies in track coordinates (x lateral, y height above the surface,
// z distance along the chain): the mesh, the wakes and anything else that samples the waves under
// the body turn its local points into track coordinates with this frame.
struct BodyTrackFrame {
    // Mesh-local point -> track coordinates.
    Engine::Matrix4 toTrack;
    // The body's rotation relative to the track's surface frame at the tube's point.
    Engine::Quaternion relative;

    // The frame of `body` (a child of the tube) at the tube's track point, lowered by `lowered`.
    static BodyTrackFrame At(const TrackInfo& track, const Engine::Transform& body, float lowered = 0.0f) {
        namespace Mat = Engine::Mat;
        const float height =
            Mat::MultiplyPoint3x4(Mat::Inverse(Mat::TRS(track.position, track.rotation, Engine::Vector3(1.0f))),
                                  body.position())
                .y;
        BodyTrackFrame frame;
        frame.relative = Engine::Quat::Inverse(track.rotation) * body.localRotation();
        frame.toTrack = Mat::TRS(Engine::Vector3(track.trackPosition.x, height - lowered, track.trackPosition.y),
                                 frame.relative, Engine::Vector3(1.0f));
        return frame;
    }
};

} // namespace Game
