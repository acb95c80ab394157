#pragma once

namespace Game {

// How a run ended: the pressure ran out, the tube left the chute over an open side, or it missed
// the next section (or fell off an end) and dropped below the kill height.
enum class DeathCause : int { None = 0, Pressure = 1, OpenSide = 2, Fall = 3 };

inline const char* DeathCauseName(DeathCause cause) {
    switch (cause) {
    case DeathCause::Pressure: return "out of air";
    case DeathCause::OpenSide: return "over the side";
    case DeathCause::Fall: return "missed the landing";
    case DeathCause::None: break;
    }
    return "alive";
}

} // namespace Game
