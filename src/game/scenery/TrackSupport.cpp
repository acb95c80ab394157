/*
 * Shapes a trestle to fit the spot it is placed at. The transform carries the position and
 * heading, while Rebuild makes the mesh in local space, with the cap's top at y = 0 and everything
 * else below. OnCreate builds a first mesh and hands it to the MeshFilter; each Place then refills
 * that same mesh through the kept _builder, so the filter needs no further call.
 */
#include "game/scenery/TrackSupport.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Game::TrackSupport, "TrackSupport");

namespace Game {

using Engine::Vector3;

namespace {

// The four corners of a square of half-size `half` around `centre` in the horizontal plane.
void Square(const Vector3& centre, float half, Vector3 (&corners)[4]) {
    corners[0] = centre + Vector3(-half, 0.0f, -half);
    corners[1] = centre + Vector3(half, 0.0f, -half);
    corners[2] = centre + Vector3(half, 0.0f, half);
    corners[3] = centre + Vector3(-half, 0.0f, half);
}

} // namespace

void TrackSupport::Fields(Engine::FieldVisitor& visitor) {
    RecycleableComponent::Fields(visitor);
    visitor("_beamSize", _beamSize);
    visitor("_legSize", _legSize);
    visitor("_splay", _splay);
    visitor("_braceSpacing", _braceSpacing);
    visitor("_color", _color);
}

void TrackSupport::OnCreate() {
    RecycleableComponent::OnCreate();
    // Twelve triangles for the cap's box, eight for the four sides of each leg and twelve for each
    // brace: 12 + 16 + 120 = 148.
    _builder.Reserve(12 + 2 * 8 + maxBraces * 12);
    Rebuild(1.0f, 1.0f);
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        filter->SetSharedMesh(&_mesh);
    }
}

void TrackSupport::Place(const Vector3& top, const Engine::Quaternion& rotation, float halfWidth, float height,
                         float gameDistance) {
    _gameDistance = gameDistance;
    _height = height;
    transform()->SetPositionAndRotation(top, rotation);
    Rebuild(halfWidth, height);
}

void TrackSupport::Rebuild(float halfWidth, float height) {
    _builder.Clear();
    const float beam = std::max(_beamSize, 0.05f);
    const float leg = std::max(_legSize, 0.05f) * 0.5f;
    const float reach = halfWidth + beam;
    // The feet go one metre below the asked height, so they end under the land's level instead of
    // on it. A height of 40 gives -41; a height smaller than the beam is raised to it, which keeps
    // the feet below the cap.
    const float bottomY = -std::max(height, beam) - 1.0f;
    const Engine::Color shade(_color.r * 0.8f, _color.g * 0.8f, _color.b * 0.8f, _color.a);

    // The cap beam across the underside.
    const Vector3 capBottom[4] = {{-reach, -beam, -beam * 0.6f}, {reach, -beam, -beam * 0.6f},
                                  {reach, -beam, beam * 0.6f}, {-reach, -beam, beam * 0.6f}};
    const Vector3 capTop[4] = {{-reach, 0.0f, -beam * 0.6f}, {reach, 0.0f, -beam * 0.6f},
                               {reach, 0.0f, beam * 0.6f}, {-reach, 0.0f, beam * 0.6f}};
    _builder.Block(capBottom, capTop, _color);

    // The legs lean out as they go down.
    auto legX = [&](float side, float y) { return side * (halfWidth + _splay * -y); };
    // As y is negative below the cap, the splay grows with depth: with a half-width of 3 and a
    // splay of 0.1, a foot at -41 stands 7.1 from the middle.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 top[4];
        Vector3 bottom[4];
        Square(Vector3(legX(side, -beam), -beam, 0.0f), leg, top);
        Square(Vector3(legX(side, bottomY), bottomY, 0.0f), leg * 1.3f, bottom);
        _builder.Sides(bottom, top, _color);
    }
    // Braces between the legs; the ones the height has no room for shrink to nothing.
    const float spacing = std::max(_braceSpacing, 1.0f);
    for (int i = 0; i < maxBraces; ++i) {
        const float y = -beam - spacing * static_cast<float>(i + 1);
        // A brace needs more than half a spacing between it and the feet. With a beam of 0.5, a
        // spacing of 7 and feet at -41, the limit is -37.5: the braces at -7.5 to -35.5 are drawn,
        // and the sixth, at -42.5, and those after it collapse to a point at the origin. They are
        // still added, which keeps the face count the same.
        const bool room = y > bottomY + spacing * 0.5f;
        const float half = room ? legX(1.0f, y) : 0.0f;
        const float thick = room ? beam * 0.35f : 0.0f;
        const float yy = room ? y : 0.0f;
        const Vector3 bottom[4] = {{-half, yy - thick, -thick}, {half, yy - thick, -thick},
                                   {half, yy - thick, thick}, {-half, yy - thick, thick}};
        const Vector3 top[4] = {{-half, yy + thick, -thick}, {half, yy + thick, -thick},
                                {half, yy + thick, thick}, {-half, yy + thick, thick}};
        _builder.Block(bottom, top, shade);
    }
    _builder.Into(_mesh);
}

} // namespace Game
