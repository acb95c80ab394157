/*
 * Copies the tube's normalized pressure to a fill image and a text label in AfterUpdate. Without a
 * tube nothing is written; the image and the label are each optional.
 */
#include "game/ui/PressureGauge.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UpdateOrders.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::PressureGauge, "PressureGauge", UpdateOrders::readouts);

void PressureGauge::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_fill", _fill);
    visitor("_pressure", _pressure);
}

void PressureGauge::AfterUpdate() {
    UpdateReadout();
}

void PressureGauge::UpdateReadout() {
    if (_tube == nullptr) {
        return;
    }
    const float pressure = _tube->normalizedPressure();
    if (_fill != nullptr) {
        _fill->SetFillAmount(pressure);
    }
    // Truncated: 0.999 reads 99, only a full tube reads 100.
    const int percent = static_cast<int>(pressure * 100.0f);
    // Comparing whole numbers spares the label needless writes: going from 0.501 to 0.509 gives 50
    // both times, so only the fill moves.
    if (percent != _normalizedPressurePercent) {
        _normalizedPressurePercent = percent;
        if (_pressure != nullptr) {
            _pressure->SetFormatted("{0}%", percent);
        }
    }
}

} // namespace Game::UI
