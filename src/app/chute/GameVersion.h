#pragma once

#include "engine/input/InputRecording.h"

#include <cstdint>
#include <string>

namespace Chute {

// The version of the game's simulation code. Raise it with every change to the game or the
// engine that makes the same input play differently (a tuning constant in code, a new step in
// the frame, different arithmetic), so that older recordings are refused instead of replaying
// to a different end.
inline constexpr std::uint32_t simulationVersion = 6;

// What a recording is checked against before it is played: a digest of the simulation version
// and of every file under the content folder (its path and its bytes), so that a recording made
// with other content, baked or authored, is refused too.
Engine::InputRecording::GameVersion GameVersionOf(const std::string& contentRoot);

} // namespace Chute
