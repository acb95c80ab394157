#include "game/ui/TotalDistance.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Text.h"
#include "game/UpdateOrders.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::TotalDistance, "TotalDistance", UpdateOrders::readouts);

void TotalDistance::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_text", _text);
}

void TotalDistance::AfterUpdate() {
    UpdateReadout();
}

void TotalDistance::UpdateReadout() {
    if (_tube == nullptr || _text == nullptr) {
        return;
    }
    // Setting the same text again costs nothing, so the label only rebuilds when a metre passes.
    _text->SetFormatted("{0}m", Engine::Scalar::RoundToInt(_tube->totalDistanceTraveled()));
}

} // namespace Game::UI
