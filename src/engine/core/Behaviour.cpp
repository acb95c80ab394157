/*
 * Stores the new enabled flag before the lifecycle acts on a real change.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Lifecycle.h"

namespace Engine {

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) {
        return;
    }
    _enabled = value;
    Internal::Lifecycle::SetEnabled(this, value);
}

} // namespace Engine
