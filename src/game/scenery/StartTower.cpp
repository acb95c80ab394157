/*
 * Builds the whole tower as one mesh when the component is created, from the sizes and colours in
 * its fields. Everything is measured from the origin at the chute's start: the deck lies a little
 * below it and mostly behind, the tapering tower hangs under the deck, and the canopy stands on
 * it. The parts are gathered in one FlatMeshBuilder, which fills _mesh at the end, before the
 * MeshFilter is given its address.
 */
#include "game/scenery/StartTower.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/render/MeshFilter.h"
#include "game/scenery/FlatMeshBuilder.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(Game::StartTower, "StartTower");

namespace Game {

using Engine::Color;
using Engine::Vector3;

namespace {

// An upright box from (x0, y0, z0) to (x1, y1, z1).
void Box(FlatMeshBuilder& builder, const Vector3& from, const Vector3& to, const Color& color) {
    // Both rings list their corners in the same order, so each top corner stands over the bottom
    // corner with the same index.
    const Vector3 bottom[4] = {{from.x, from.y, from.z}, {to.x, from.y, from.z}, {to.x, from.y, to.z}, {from.x, from.y, to.z}};
    const Vector3 top[4] = {{from.x, to.y, from.z}, {to.x, to.y, from.z}, {to.x, to.y, to.z}, {from.x, to.y, to.z}};
    builder.Block(bottom, top, color);
}

Color Darker(const Color& color, float factor) {
    return Color(color.r * factor, color.g * factor, color.b * factor, color.a);
}

} // namespace

void StartTower::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_deckLength", _deckLength);
    visitor("_deckHalfWidth", _deckHalfWidth);
    visitor("_deckDrop", _deckDrop);
    visitor("_parapetHeight", _parapetHeight);
    visitor("_canopyHeight", _canopyHeight);
    visitor("_towerHeight", _towerHeight);
    visitor("_deckColor", _deckColor);
    visitor("_towerColor", _towerColor);
    visitor("_stripeColor", _stripeColor);
}

void StartTower::OnCreate() {
    FlatMeshBuilder builder;
    const float deckTop = -_deckDrop;
    const float back = -_deckLength;
    const float front = 3.0f;
    const float w = _deckHalfWidth;
    // The deck runs 3 metres past the chute's start, so with a length of 9 it spans -9 to 3 and
    // the tower is centred under it at -3.
    const float middle = (back + front) * 0.5f;

    // The deck, a thick slab, and the parapet round its back and sides.
    Box(builder, {-w, deckTop - 0.8f, back}, {w, deckTop, front}, _deckColor);
    const float rail = 0.3f;
    const float railTop = deckTop + _parapetHeight;
    Box(builder, {-w, deckTop, back}, {w, railTop, back + rail}, _towerColor);
    // The side walls begin where the back wall ends, so they do not overlap, and the front is left
    // open for the chute.
    Box(builder, {-w, deckTop, back + rail}, {-w + rail, railTop, front}, _towerColor);
    Box(builder, {w - rail, deckTop, back + rail}, {w, railTop, front}, _towerColor);

    // The tower below, tapering out as it goes down, with a dark band every twelve metres.
    const float topHalf = w * 0.7f;
    const float bottomHalf = w * 1.3f;
    const float depth = _towerHeight;
    constexpr int storeys = 10;
    for (int i = 0; i < storeys; ++i) {
        // Each storey ends at the height and width the next begins with, which leaves no gaps.
        // With the defaults a storey is 14 metres high, the half-width grows from 3.85 to 7.15
        // over the ten, and every second one is darker.
        const float t0 = static_cast<float>(i) / storeys;
        const float t1 = static_cast<float>(i + 1) / storeys;
        const float h0 = topHalf + (bottomHalf - topHalf) * t0;
        const float h1 = topHalf + (bottomHalf - topHalf) * t1;
        const float y0 = deckTop - 0.8f - depth * t0;
        const float y1 = deckTop - 0.8f - depth * t1;
        const Vector3 top[4] = {{-h0, y0, middle - h0}, {h0, y0, middle - h0}, {h0, y0, middle + h0}, {-h0, y0, middle + h0}};
        const Vector3 bottom[4] = {{-h1, y1, middle - h1}, {h1, y1, middle - h1}, {h1, y1, middle + h1}, {-h1, y1, middle + h1}};
        builder.Sides(bottom, top, i % 2 == 0 ? _towerColor : Darker(_towerColor, 0.82f));
    }

    // The canopy: four posts and a striped roof over the back of the deck.
    const float post = 0.22f;
    const float roofY = deckTop + _canopyHeight;
    const float roofBack = back + 0.4f;
    const float roofFront = back + _deckLength * 0.55f;
    // These are the lower edges of the posts, so the right one also takes off the post's
    // thickness. With a half-width of 5.5 the posts span -4.9 to -4.68 and 4.68 to 4.9, the same
    // on both sides.
    for (float x : {-w + 0.6f, w - 0.6f - post}) {
        for (float z : {roofBack, roofFront - post}) {
            Box(builder, {x, deckTop, z}, {x + post, roofY, z + post}, _towerColor);
        }
    }
    constexpr int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        // An even number of stripes puts an edge at x = 0, where the ridge peaks at 0.8. With a
        // half-width of 5.5 the next edges, at 1.83 either way, rise 0.53, and the outer ones not
        // at all.
        const float x0 = -w + 2.0f * w * static_cast<float>(i) / stripes;
        const float x1 = -w + 2.0f * w * static_cast<float>(i + 1) / stripes;
        // A gentle ridge along the middle.
        const float rise0 = 0.8f * (1.0f - std::abs(x0) / w);
        const float rise1 = 0.8f * (1.0f - std::abs(x1) / w);
        const Color color = i % 2 == 0 ? _stripeColor : _towerColor;
        const Vector3 a(x0, roofY + rise0, roofBack - 0.4f);
        const Vector3 b(x1, roofY + rise1, roofBack - 0.4f);
        const Vector3 c(x1, roofY + rise1, roofFront + 0.4f);
        const Vector3 d(x0, roofY + rise0, roofFront + 0.4f);
        builder.Quad(a, b, c, d, color, Vector3(0.0f, 1.0f, 0.0f));
        // The same four corners again, facing down and darker, for the roof as seen from the deck.
        builder.Quad(a, b, c, d, Darker(color, 0.7f), Vector3(0.0f, -1.0f, 0.0f));
    }
    builder.Into(_mesh);
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        filter->SetSharedMesh(&_mesh);
    }
}

} // namespace Game
