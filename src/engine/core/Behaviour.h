#pragma once

#include "engine/core/Component.h"

namespace Engine {

// A component that can be switched on and off. Switching it on while its object is active calls
// OnEnable (and Start before its next update if it never started); switching it off calls
// OnDisable. On an inactive object only the flag changes. The flag is a serialised field, so a
// disabled behaviour of a template stays disabled in its clones.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);

protected:
    Behaviour() = default;
};

} // namespace Engine
