/*
 * Holds Component's default behaviour: lookups and teardown are forwarded, and the base per-frame
 * hooks record their own absence.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Lifecycle.h"

namespace Engine {

Transform* Component::transform() const {
    return _sceneObject->transform();
}

void Component::Fields(FieldVisitor& visitor) {
    (void)visitor;
}

// Writes to the descriptor shared by the whole class, so one instance landing here marks it for
// all.
void Component::Update() {
    _type->update = ComponentType::Hook::Absent;
}

void Component::AfterUpdate() {
    _type->lateUpdate = ComponentType::Hook::Absent;
}

void Component::TearDown() {
    Internal::Lifecycle::TearDownComponent(this);
}

} // namespace Engine
