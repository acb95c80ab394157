#pragma once

#include "utilities/RingQueue.h"

namespace Game {

class WaterTrack;

// The piece templates of a chain waiting to be laid, front first.
class TrackTemplateQueue : public Utilities::RingQueue<WaterTrack*> {
public:
    using RingQueue::RingQueue;
};

} // namespace Game
