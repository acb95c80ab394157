#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <span>

namespace Engine {

// A directional light, like the sun: it shines along its transform's forward (+z) axis from
// infinitely far away, so only its rotation matters. Lit materials are lit by the first enabled
// light, in the order lights were enabled; with none they are lit by a plain light from above
// and behind the camera's default view.
class Light : public Behaviour {
public:
    Color color = Color::white();
    float intensity = 1.0f;

    // The way the light travels, in world space (unit length).
    Vector3 direction() const;

    // The first enabled light, or null when there is none.
    static Light* main();
    // Every enabled light, in the order they were enabled.
    static std::span<Light* const> enabledLights() { return Enabled().members(); }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static EnabledList<Light>& Enabled();

    int _enabledSlot = -1;
};

} // namespace Engine
