/*
 * Repositions elements as the screen's aspect changes. OnCreate records where each target starts
 * and applies the layout that fits; Update chooses again every frame but writes positions only
 * when the choice differs from the current one. The target and authored-position lists are
 * parallel, so an index must mean the same element in both.
 */
#include "game/ui/OrientationLayout.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::OrientationLayout, "OrientationLayout");

namespace {

float ScreenAspect() {
    const int height = Engine::Screen::height();
    // A height of zero counts as a square screen instead of dividing by zero.
    return height > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(height) : 1.0f;
}

} // namespace

void LayoutPlacement::Fields(Engine::FieldVisitor& visitor) {
    visitor("target", target);
    visitor("anchoredPosition", anchoredPosition);
}

void AspectLayout::Fields(Engine::FieldVisitor& visitor) {
    visitor("minAspect", minAspect);
    visitor("placements", placements);
}

void OrientationLayout::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_layouts", _layouts);
}

// Reads the authored positions before the first Apply, which overwrites them. A target listed by
// several layouts is recorded once; one without a RectTransform is left out, and Apply relies on
// that.
void OrientationLayout::OnCreate() {
    for (const AspectLayout& layout : _layouts) {
        for (const LayoutPlacement& placement : layout.placements) {
            const Engine::RectTransform* area = Engine::RectTransform::Of(placement.target);
            if (area != nullptr && std::find(_targets.begin(), _targets.end(), placement.target) == _targets.end()) {
                _targets.push_back(placement.target);
                _authored.push_back(area->anchoredPosition());
            }
        }
    }
    Apply(LayoutFor(ScreenAspect()));
}

void OrientationLayout::Update() {
    const int layout = LayoutFor(ScreenAspect());
    if (layout != _current) {
        Apply(layout);
    }
}

int OrientationLayout::LayoutFor(float aspect) const {
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(_layouts.size()); ++i) {
        const float reach = _layouts[static_cast<std::size_t>(i)].minAspect;
        // The largest minAspect the screen reaches wins, whatever the list order: with 0.7 and
        // 1.3, an aspect of 1.0 takes the first, 1.5 the second and 0.5 gives -1. Equal values
        // keep the earlier layout.
        if (aspect >= reach && (chosen < 0 || reach > _layouts[static_cast<std::size_t>(chosen)].minAspect)) {
            chosen = i;
        }
    }
    return chosen;
}

void OrientationLayout::Apply(int layout) {
    _current = layout;
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        // Starting from the authored place keeps an element this layout omits from staying where
        // the previous layout put it.
        Engine::Vector2 place = _authored[i];
        if (layout >= 0) {
            for (const LayoutPlacement& placement : _layouts[static_cast<std::size_t>(layout)].placements) {
                if (placement.target == _targets[i]) {
                    place = placement.anchoredPosition;
                }
            }
        }
        Engine::RectTransform::Of(_targets[i])->SetAnchoredPosition(place);
    }
}

} // namespace Game::UI
