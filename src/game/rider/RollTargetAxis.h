#pragma once

#include <cstdint>

namespace Game {

// The local axis of a constrained joint that turns to face its roll target.
enum class RollTargetAxis : std::int32_t { NegativeX = 0, PositiveX = 1, NegativeZ = 2, PositiveZ = 3 };

} // namespace Game
