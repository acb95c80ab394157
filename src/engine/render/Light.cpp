/*
 * Keeps the enabled lights in one shared list that a light joins in OnEnable and leaves in
 * OnDisable. main() reads the front, so disabling that light passes the role to the one enabled
 * next.
 */
#include "engine/render/Light.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::Light, "Light");

EnabledList<Light>& Light::Enabled() {
    // Built on the first call, so no static initialisation order matters.
    static EnabledList<Light> lights(EnabledList<Light>::Order::EnablingOrder);
    return lights;
}

Light* Light::main() {
    const std::span<Light* const> lights = Enabled().members();
    return lights.empty() ? nullptr : lights.front();
}

Vector3 Light::direction() const {
    return transform()->forward();
}

void Light::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("color", color);
    visitor("intensity", intensity);
}

void Light::OnEnable() {
    Enabled().Add(this, _enabledSlot);
}

void Light::OnDisable() {
    Enabled().Remove(_enabledSlot);
}

} // namespace Engine
