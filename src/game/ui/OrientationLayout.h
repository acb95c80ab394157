#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Engine {
class Transform;
} // namespace Engine

namespace Game::UI {

// Where an element sits in one layout: its anchored position there.
struct LayoutPlacement {
    Engine::Transform* target = nullptr;
    Engine::Vector2 anchoredPosition{0.0f, 0.0f};

    void Fields(Engine::FieldVisitor& visitor);
};

// The places of a layout for screens at least `minAspect` wide for their height.
struct AspectLayout {
    float minAspect = 1.0f;
    std::vector<LayoutPlacement> placements;

    void Fields(Engine::FieldVisitor& visitor);
};

// Moves elements to the places of the widest layout the screen's aspect (width over height)
// reaches, and back to their authored places below them all (a window turned or resized): the
// screens are authored for a tall phone, and a tablet or a landscape window frames the tube
// higher, so the words around it go elsewhere. An element a layout does not list keeps its
// authored place there.
class OrientationLayout : public Engine::Script {
public:
    void Fields(Engine::FieldVisitor& visitor) override;

    // The layout in use: an index into the layouts, or -1 for the authored one.
    int current() const { return _current; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    int LayoutFor(float aspect) const;
    void Apply(int layout);

    std::vector<AspectLayout> _layouts;
    // Every element any layout moves, with its authored anchored position.
    std::vector<Engine::Transform*> _targets;
    std::vector<Engine::Vector2> _authored;
    int _current = -1;
};

} // namespace Game::UI
