#pragma once

#include "engine/core/Script.h"

namespace Game::UI {

// A line for a player who has never finished a run (no best is stored,
// of any chute): its object shows only until then. Checked when created, which every scene load
// (each restart) makes anew.
class FirstRunHint : public Engine::Script {
protected:
    void OnCreate() override;
};

} // namespace Game::UI
