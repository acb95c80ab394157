/*
 * Finds the pose of a recorded run at a given time by binary search, which needs the samples in
 * ascending time. Times before the first sample get its pose; an empty run or a time past the last
 * sample gives false.
 */
#include "game/results/GhostRun.h"

#include <algorithm>

namespace Game {

bool GhostRun::PoseAt(float time, Engine::Vector3& position, Engine::Quaternion& rotation) const {
    if (samples.empty() || time > samples.back().time) {
        return false;
    }
    // The first sample later than `time`; the one before it is where the tube was.
    const auto later = std::upper_bound(samples.begin(), samples.end(), time,
                                        [](float t, const GhostSample& sample) { return t < sample.time; });
    if (later == samples.begin()) {
        position = samples.front().position;
        rotation = samples.front().rotation;
        return true;
    }
    const GhostSample& from = *(later - 1);
    // The end is tested first, because `later` may be dereferenced only when a later sample
    // exists.
    if (later == samples.end() || from.time == time) {
        position = from.position;
        rotation = from.rotation;
        return true;
    }
    const GhostSample& to = *later;
    // Never divides by zero, since `to` is strictly later than `from`: samples at 2.0 and 2.5 with
    // time 2.125 give 0.25.
    const float t = (time - from.time) / (to.time - from.time);
    position = Engine::Vec::LerpUnclamped(from.position, to.position, t);
    rotation = Engine::Quat::Slerp(from.rotation, to.rotation, t);
    return true;
}

} // namespace Game
