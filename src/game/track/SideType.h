#pragma once

namespace Game {

// What bounds one side of a track piece.
enum class SideType : int { Wall = 0, Open = 1 };

} // namespace Game
