/*
 * Builds a ray whose direction collapses to zero when the given direction is no longer than 1e-5.
 */
#include "engine/math/Ray.h"

namespace Engine {

Ray::Ray(const Vector3& inOrigin, const Vector3& inDirection)
    : origin(inOrigin), direction(Vec::Normalize(inDirection)) {}

} // namespace Engine
