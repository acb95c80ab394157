#include "game/items/TrackItem.h"

#include "engine/core/Transform.h"

namespace Game {

void TrackItem::Spawn(const TrackInfo& info, float distance) {
    trackInfo = info;
    gameDistance = distance;
    transform()->SetPositionAndRotation(info.position, info.rotation);
}

} // namespace Game
