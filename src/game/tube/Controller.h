#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Game {

class PlayerCharacterTube;

// The touch surface: an invisible user-interface element spread over the screen. The first
// press starts the run; horizontal drags steer, by _sensitivity metres of lateral target per
// inch dragged, scaled by the player's steering sensitivity setting. One finger steers: the one
// that pressed while none was steering, until it lifts; a second finger on the screen does not
// add its drags to the first one's. Several drags in one frame add up in the tube's input until
// its next on-track step takes them. It draws nothing and ignores rebuild requests, so it costs nothing to render
// while still catching touches.
class Controller : public Engine::Graphic,
                   public Engine::PressHandler,
                   public Engine::ReleaseHandler,
                   public Engine::DragHandler {
public:
    void OnPress(const Engine::PointerEventData& eventData) override;
    void OnRelease(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnDisable() override;

    // Metres of lateral target per inch of horizontal drag: the tuned value times the setting.
    float sensitivity() const;

    void RequestGeometryRebuild() override {}
    void RequestMaterialRebuild() override {}

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void BuildGeometry(Engine::Mesh& mesh) override;

private:
    PlayerCharacterTube* _playerCharacter = nullptr;
    // Metres of lateral target per inch of horizontal drag.
    float _sensitivity = 0.0f;
    // The pointer that steers, or noPointer.
    static constexpr int noPointer = -1;
    int _steeringPointer = noPointer;
};

} // namespace Game
