/*
 * Runs the banner from three events. A heal switches the notices on, a checkpoint fills in the
 * text, shows the canvas and starts the sequence, and the sequence's stop hides it all again. The
 * notices' active state is the only memory of a heal between banners.
 */
#include "game/ui/Checkpoint.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::Checkpoint, "Checkpoint");

void Checkpoint::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_director", _director);
    visitor("_canvas", _canvas);
    visitor("_checkpointText", _checkpointText);
    visitor("_holesPatched", _holesPatched);
    visitor("_pressureRestored", _pressureRestored);
}

void Checkpoint::OnCreate() {
    if (_canvas != nullptr) {
        _canvas->SetEnabled(false);
    }
    SetNoticesActive(false);
    if (_director != nullptr) {
        _director->onStopped.Subscribe<&Checkpoint::OnDirectorStopped>(this);
    }
    if (_tube != nullptr) {
        _tube->onHealed.Subscribe<&Checkpoint::OnTubeHealed>(this);
        _tube->onHitCheckpoint.Subscribe<&Checkpoint::OnTubeHitCheckpoint>(this);
    }
}

// Either object may be destroyed before this one, so a pointer that is not null still has to pass
// Exists before it is used.
void Checkpoint::OnDestroy() {
    if (_director != nullptr && Engine::Object::Exists(_director)) {
        _director->onStopped.Unsubscribe<&Checkpoint::OnDirectorStopped>(this);
    }
    if (_tube != nullptr && Engine::Object::Exists(_tube)) {
        _tube->onHealed.Unsubscribe<&Checkpoint::OnTubeHealed>(this);
        _tube->onHitCheckpoint.Unsubscribe<&Checkpoint::OnTubeHitCheckpoint>(this);
    }
}

void Checkpoint::SetNoticesActive(bool active) {
    if (_holesPatched != nullptr) {
        _holesPatched->SetActive(active);
    }
    if (_pressureRestored != nullptr) {
        _pressureRestored->SetActive(active);
    }
}

// Does not show the canvas: the notices wait for the next checkpoint, or join a banner already up.
void Checkpoint::OnTubeHealed() {
    SetNoticesActive(true);
}

void Checkpoint::OnTubeHitCheckpoint() {
    if (_checkpointText != nullptr) {
        // The index is read as the event arrives, so a segmentIndex of 3 shows "CHECKPOINT 3".
        _checkpointText->SetFormatted("CHECKPOINT {0}", _tube->segmentIndex());
    }
    if (_canvas != nullptr) {
        _canvas->SetEnabled(true);
    }
    if (_director != nullptr) {
        _director->Play();
    }
}

void Checkpoint::OnDirectorStopped(Engine::SequencePlayer&) {
    if (_canvas != nullptr) {
        _canvas->SetEnabled(false);
    }
    // Without this the next banner would show the notices again with no new heal.
    SetNoticesActive(false);
}

} // namespace Game::UI
