#pragma once

#include "utilities/RingQueue.h"

namespace Game {

class TrackItem;

// The items a track section has laid and not yet given back, oldest first.
class TrackItemQueue : public Utilities::RingQueue<TrackItem*> {
public:
    using RingQueue::RingQueue;
};

} // namespace Game
