/*
 * Keeps the state drawable elements share: colour, material, mesh and the flags that say the mesh
 * or material is out of date. Setters only raise flags; the mesh is refilled when Rebuild runs,
 * through the virtual BuildGeometry. Enabling puts an element in one shared list and disabling
 * takes it out. Whether it is drawn and how faded it is are worked out afresh on each call by
 * walking up the parents, while DrawsOver compares root canvas orders first and hierarchy position
 * second.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace Engine {
namespace {

// Counts the parents above a transform, so a root has depth 0.
int Depth(const Transform* transform) {
    int depth = 0;
    for (const Transform* at = transform->parent(); at != nullptr; at = at->parent()) {
        ++depth;
    }
    return depth;
}

// Whether `a` comes after `b` in depth-first hierarchy order (parents before children, siblings
// in order). Roots of different scenes are not ordered.
bool ComesAfter(const Transform* a, const Transform* b) {
    if (a == b) {
        return false;
    }
    const int depthA = Depth(a);
    const int depthB = Depth(b);
    const Transform* x = a;
    const Transform* y = b;
    // Lifts the deeper transform to the other's level; at most one of these two loops runs. With
    // depths 5 and 3, x climbs two steps and y stays.
    for (int d = depthA; d > depthB; --d) {
        x = x->parent();
    }
    for (int d = depthB; d > depthA; --d) {
        y = y->parent();
    }
    if (x == y) {
        // One is an ancestor of the other; the descendant comes later.
        return depthA > depthB;
    }
    // Equal depths let both climb in step until they are siblings, or are both roots with a null
    // parent, which also ends the loop.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    // False in both directions, so a caller cannot take false to mean that b comes after a.
    if (x->parent() == nullptr && x->sceneObject()->scene() != y->sceneObject()->scene()) {
        return false;
    }
    return x->GetSiblingIndex() > y->GetSiblingIndex();
}

} // namespace

EnabledList<Graphic>& Graphic::Enabled() {
    static EnabledList<Graphic> graphics;
    return graphics;
}

void Graphic::Fields(FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_color", _color);
    visitor("_material", _material);
    visitor("raycastTarget", raycastTarget);
}

void Graphic::OnCreate() {
    if (rectTransform() == nullptr) {
        sceneObject()->AddComponent<RectTransform>();
    }
}

// Asks for both rebuilds on every enable. The requests are virtual, so an element that overrides
// them to do nothing stays unflagged.
void Graphic::OnEnable() {
    Enabled().Add(this, _enabledSlot);
    RequestFullRebuild();
}

void Graphic::OnDisable() {
    Enabled().Remove(_enabledSlot);
}

void Graphic::SetColor(const Color& value) {
    if (value == _color) {
        return;
    }
    // The colour is written into the mesh's vertices, so a change needs new geometry, not a new
    // material.
    _color = value;
    RequestGeometryRebuild();
}

void Graphic::SetMaterial(Material* value) {
    if (value == _material) {
        return;
    }
    _material = value;
    RequestMaterialRebuild();
}

void Graphic::RequestFullRebuild() {
    RequestGeometryRebuild();
    RequestMaterialRebuild();
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(transform());
}

Canvas* Graphic::canvas() const {
    return Canvas::InParents(*sceneObject());
}

bool Graphic::IsDrawn() const {
    if (!isRunning()) {
        return false;
    }
    // The walk goes on past the nearest canvas, because one disabled canvas further up also hides
    // the element.
    bool underCanvas = false;
    for (const SceneObject* object = sceneObject(); object != nullptr; object = object->parentObject()) {
        if (const Canvas* layer = Canvas::On(*object)) {
            if (!layer->enabled()) {
                return false;
            }
            underCanvas = true;
        }
    }
    return underCanvas;
}

float Graphic::inheritedAlpha() const {
    float alpha = 1.0f;
    for (const SceneObject* object = sceneObject(); object != nullptr; object = object->parentObject()) {
        if (const CanvasGroup* group = CanvasGroup::On(*object); group != nullptr && group->enabled()) {
            alpha *= group->alpha();
        }
    }
    return alpha;
}

// Nested canvases count by their root's order. If either element has no canvas, hierarchy order
// alone decides.
bool Graphic::DrawsOver(const Graphic& other) const {
    const Canvas* mine = canvas();
    const Canvas* theirs = other.canvas();
    if (mine != nullptr && theirs != nullptr) {
        const int myOrder = mine->rootCanvas()->sortingOrder();
        const int theirOrder = theirs->rootCanvas()->sortingOrder();
        if (myOrder != theirOrder) {
            return myOrder > theirOrder;
        }
    }
    return ComesAfter(transform(), other.transform());
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    (void)screenPoint;
    return true;
}

void Graphic::Rebuild() {
    if (_geometryStale) {
        // Cleared before building, so a request raised during BuildGeometry survives for the next
        // Rebuild.
        _geometryStale = false;
        BuildGeometry(_mesh);
    }
    _materialStale = false;
}

void Graphic::BuildGeometry(Mesh& mesh) {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        mesh.Clear();
        return;
    }
    const Rect r = rect->rect();
    // Corners run bottom left, top left, top right, bottom right; the uvs below follow the same
    // order, and the two triangles share the diagonal from 0 to 2.
    const std::array<Vector3, 4> vertices = {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.y + r.height, 0.0f),
                                             Vector3(r.x + r.width, r.y + r.height, 0.0f),
                                             Vector3(r.x + r.width, r.y, 0.0f)};
    const std::array<Vector2, 4> uv = {Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f),
                                       Vector2(1.0f, 0.0f)};
    const std::array<Color, 4> colors = {_color, _color, _color, _color};
    const std::array<int, 6> triangles = {0, 1, 2, 2, 3, 0};
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetUVs(uv);
    mesh.SetColors(colors);
    mesh.SetTriangles(triangles);
}

} // namespace Engine
