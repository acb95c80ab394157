/*
 * Plays the fade sequences on a canvas that is shown before either one starts. OnCreate begins the
 * intro, and its stop event hides the canvas again; the outro has no such handler, so its last
 * frame stays up.
 */
#include "game/presentation/IntroOutroFade.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentMethods.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::IntroOutroFade, "IntroOutroFade");
ENGINE_REGISTER_METHOD(Game::IntroOutroFade, "Intro", Intro);
ENGINE_REGISTER_METHOD(Game::IntroOutroFade, "Outro", Outro);

void IntroOutroFade::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_introDirector", _introDirector);
    visitor("_outroDirector", _outroDirector);
}

void IntroOutroFade::OnCreate() {
    _canvas = Engine::Canvas::On(*sceneObject());
    // Subscribed before Intro plays the sequence, so its stop cannot be missed and leave the
    // canvas up.
    if (_introDirector != nullptr) {
        _introDirector->onStopped.Subscribe<&IntroOutroFade::OnIntroStopped>(this);
    }
    Intro();
}

void IntroOutroFade::OnDestroy() {
    // The sequence player may be destroyed before this object, so its existence is checked before
    // its event is touched.
    if (_introDirector != nullptr && Engine::Object::Exists(_introDirector)) {
        _introDirector->onStopped.Unsubscribe<&IntroOutroFade::OnIntroStopped>(this);
    }
}

void IntroOutroFade::ShowCanvas() {
    if (_canvas != nullptr) {
        _canvas->SetEnabled(true);
    }
}

void IntroOutroFade::Intro() {
    ShowCanvas();
    if (_introDirector != nullptr) {
        _introDirector->Play();
    }
}

void IntroOutroFade::Outro() {
    // The finished intro has disabled the canvas, so it must be enabled again for the outro to be
    // seen.
    ShowCanvas();
    if (_outroDirector != nullptr) {
        _outroDirector->Play();
    }
}

void IntroOutroFade::OnIntroStopped(Engine::SequencePlayer&) {
    if (_canvas != nullptr) {
        _canvas->SetEnabled(false);
    }
}

} // namespace Game
