#pragma once

#include "paths/ArcSplinePathPointSegment.h"

namespace Paths {

// The two halves of the biarc that joins two authored points.
struct GetSegmentsResult {
    ArcSplinePathPointSegment segment0;
    ArcSplinePathPointSegment segment1;
};

} // namespace Paths
