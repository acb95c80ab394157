#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace Engine {

// Where the world frame stands. Positions are single precision, so their step grows with their
// distance from the origin (a millimetre at 8 km, a centimetre at 100 km); a journey that goes
// on for ever moves the world back towards the origin now and then, so that everything near the
// camera stays near the origin.
//
// A shift moves every object of the world (each root object of the active and the persistent
// scene whose transform is a plain one: interface rectangles are left where they are) by
// -shift, in one step, and then tells onShifted, so that whatever keeps world positions of its
// own (a cached point, a trail of vertices, world-space particles, a grid laid over the world)
// moves them by the same amount before anything reads them again. The shift is rounded to whole
// metres first: a whole number of metres taken off a position of at least that size is exact,
// so a shifted world is the same world, bit for bit, only nearer the origin.
//
// offset() is where the present frame's origin lies in the frame the scene started in (the sum
// of every shift since the last scene load), kept in double so that it is exact however far.
// A point of the frame a scene started in, in double: exact however far the world has shifted.
struct WorldOffset {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class WorldOrigin {
public:
    // `shift` to whole metres (each component rounded to the nearest, halves away from zero).
    static Vector3 Rounded(const Vector3& shift);
    // Moves the world by -Rounded(shift) and raises onShifted with it; returns the shift made.
    static Vector3 Shift(const Vector3& shift);
    static const WorldOffset& offset() { return _offset; }
    // A position of the present frame in the frame the scene started in, and back.
    static WorldOffset ToStartFrame(const Vector3& position);
    static Vector3 FromStartFrame(const WorldOffset& position);
    // Back to the start frame's origin without moving anything: a new scene starts there.
    static void Reset();

    // Raised after the objects have moved, with the shift made (positions went down by it).
    static inline Event<const Vector3&> onShifted;

private:
    static inline WorldOffset _offset;
};

} // namespace Engine
