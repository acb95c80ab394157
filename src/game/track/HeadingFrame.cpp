/*
 * Derives a level heading by crossing the track's right axis with world up, whose product is
 * horizontal.
 */
#include "game/track/HeadingFrame.h"

#include "game/track/TrackInfo.h"

namespace Game {

Engine::Quaternion HeadingFrame(const TrackInfo& trackInfo) {
    const Engine::Vector3 right = trackInfo.rotation * Engine::Vectors::right;
    return Engine::Quat::LookRotation(Engine::Vec::Cross(right, Engine::Vectors::up), Engine::Vectors::up);
}

} // namespace Game
