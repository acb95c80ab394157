#pragma once

#include "engine/math/Quaternion.h"

namespace Game {

struct TrackInfo;

// The rotation about world up only whose forward axis is the track's direction at trackInfo
// projected onto the horizontal plane (banking and pitch removed). Identity where the track
// frame gives no direction (a track point never filled in).
Engine::Quaternion HeadingFrame(const TrackInfo& trackInfo);

} // namespace Game
