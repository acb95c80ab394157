#pragma once

#include "engine/core/EnabledList.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

#include <span>
#include <vector>

namespace Engine {

class Canvas;
class Material;
class RectTransform;
class Texture;

// The base of drawable user-interface elements (images, text, invisible touch surfaces). It
// lives on a rectangle transform under a canvas, builds its geometry in its rectangle's local
// space on request, and, with raycastTarget set, takes pointer hits where its rectangle covers
// the screen; the event system then hands the pointer events to the handlers on its object or
// the nearest parent that has one.
//
// Geometry and material are rebuilt lazily: a change asks for it through RequestGeometryRebuild or
// RequestMaterialRebuild and the drawing calls Rebuild. An element that draws nothing can override both
// requests to ignore them and build an empty mesh. A subclass that overrides OnEnable or
// OnDisable calls the base version.
class Graphic : public Script {
public:
    // Whether the element takes pointer hits.
    bool raycastTarget = true;

    Color color() const { return _color; }
    void SetColor(const Color& value);
    Material* material() const { return _material; }
    void SetMaterial(Material* value);

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it; null when there is none.
    Canvas* canvas() const;
    // Whether the element is drawn: enabled, active, under a canvas and every canvas above it
    // enabled.
    bool IsDrawn() const;
    // True when this element is drawn after, so over, the other: its root canvas has the higher
    // sort order or, with equal orders, it comes later in hierarchy order.
    bool DrawsOver(const Graphic& other) const;

    virtual void RequestGeometryRebuild() { _geometryStale = true; }
    virtual void RequestMaterialRebuild() { _materialStale = true; }
    void RequestFullRebuild();
    bool geometryStale() const { return _geometryStale; }
    bool materialStale() const { return _materialStale; }
    // Builds the geometry again if it was asked for and clears the requests.
    void Rebuild();
    // Positions in the rectangle's local space, vertex colours (the graphic's colour, not yet
    // faded by inheritedAlpha) and uvs into mainTexture.
    const Mesh& mesh() const { return _mesh; }

    // The texture the mesh's uvs point into; null draws plain white.
    virtual const Texture* mainTexture() const { return nullptr; }
    // The product of the alphas of the enabled canvas groups on this object and above it (1 when
    // there are none). Drawing multiplies the vertex colours' alpha by it.
    float inheritedAlpha() const;

    // For a screen point inside the rectangle: whether this element takes the hit there (the
    // whole rectangle by default; a shaped element may refine it).
    virtual bool Raycast(const Vector2& screenPoint) const;

    // Every enabled graphic, in no particular order.
    static std::span<Graphic* const> enabledGraphics() { return Enabled().members(); }

    void Fields(FieldVisitor& visitor) override;

protected:
    Graphic() = default;

    // Fills the mesh in local space. The default is the rectangle in the element's colour.
    virtual void BuildGeometry(Mesh& mesh);

    // Makes sure the object has a rectangle transform.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static EnabledList<Graphic>& Enabled();

    Color _color = Color::white();
    Material* _material = nullptr;
    Mesh _mesh;
    bool _geometryStale = true;
    bool _materialStale = true;
    int _enabledSlot = -1;
};

} // namespace Engine
