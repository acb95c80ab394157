#pragma once

#include "engine/core/Script.h"

#include <string>

namespace Game::UI {

// The how-to-play line, in the words of the device it runs on: a touch screen steers by
// dragging only, a desktop by dragging or with the arrow keys. It writes the label on its own
// object when created.
class InstructionsText : public Engine::Script {
public:
    // Whether the device is steered by touch alone (it has no keyboard).
    static bool touchOnly();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    std::string _touchText;
    std::string _desktopText;
};

} // namespace Game::UI
