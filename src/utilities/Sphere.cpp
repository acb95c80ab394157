/*
 * Tests a line against a sphere by putting origin + t * segment into the sphere's equation and
 * checking the sign of the quadratic's discriminant; t itself is never solved for.
 */
#include "utilities/Sphere.h"

namespace Utilities {

using Engine::Vec::Dot;

bool Sphere::Raycast(const Engine::Ray& ray, float distance, const Engine::Vector3& position, float radius) {
    const Engine::Vector3 segment = ray.direction * distance;
    const Engine::Vector3& origin = ray.origin;
    const float b = 2.0f * Dot(segment, origin - position);
    const float a = Dot(segment, segment);
    // The squared distance from origin to position, multiplied out, less the squared radius.
    const float c =
        Dot(position, position) + Dot(origin, origin) - 2.0f * Dot(position, origin) - radius * radius;
    return b * b - 4.0f * a * c >= 0.0f;
}

bool Sphere::Raycast(const Engine::Ray& ray, float distance) const {
    return Raycast(ray, distance, position, radius);
}

} // namespace Utilities
