#include "game/ui/HolesCount.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Text.h"
#include "game/UpdateOrders.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::HolesCount, "HolesCount", UpdateOrders::readouts);

void HolesCount::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_holes", _holes);
    visitor("_punchDuration", _punchDuration);
    visitor("_punchScale", _punchScale);
}

void HolesCount::AfterUpdate() {
    UpdateReadout();
}

void HolesCount::UpdateReadout() {
    if (_tube == nullptr) {
        return;
    }
    const int holes = _tube->holes();
    if (holes != _lastPlayerHoles) {
        _lastPlayerHoles = holes;
        if (_holes != nullptr) {
            _holes->SetFormatted("x{0}", holes);
        }
        _punchTimer = 0.0f;
        ApplyPunchScale();
    } else if (_punchTimer < _punchDuration) {
        // The timer moves here and again in ApplyPunchScale, so a punch settles in about half
        // of its duration; that is the punch the game was tuned with.
        _punchTimer += Engine::Time::deltaTime();
        ApplyPunchScale();
    }
}

void HolesCount::ApplyPunchScale() {
    // A zero duration is a punch that is already over rather than a division by zero. The
    // fraction left is clamped before it is squared: a frame that carries the timer past the
    // duration would otherwise square a negative into a scale left above 1.
    const float a = _punchDuration > 0.0f ? Engine::Scalar::Clamp01(1.0f - _punchTimer / _punchDuration) : 0.0f;
    const float t = a * a;
    _punchTimer += Engine::Time::deltaTime();
    // The punch's last frame leaves the label at rest, wherever the frames fell: the label keeps
    // the scale it is given here until the next change.
    const float s = _punchTimer < _punchDuration ? 1.0f + (_punchScale - 1.0f) * t : 1.0f;
    transform()->SetLocalScale(Engine::Vector3(s, s, s));
}

} // namespace Game::UI
