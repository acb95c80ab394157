// What the browser tests read of the running game: one JSON object, so that they check numbers
// and not only pixels.
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/results/GameSaveData.h"
#include "game/results/RunReport.h"
#include "game/tube/PlayerCharacterTube.h"

#include <emscripten/emscripten.h>

#include <cstdio>

// Builds a snapshot of the values at the moment of the call. The text lives in one static buffer
// that the next call overwrites, so the page must copy it before calling again and must not free
// it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chute_state() {
    static char json[320];
    // Without a tube in the scene, state reads "none" and distance, lateral and pressure read 0,
    // while the remaining fields are still filled in.
    const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    // Nine significant digits bring a float back exactly when the text is parsed. The size bound
    // cuts overlong output instead of writing past the buffer.
    std::snprintf(json, sizeof json,
                  "{\"state\":\"%s\",\"distance\":%.9g,\"lateral\":%.9g,\"pressure\":%.9g,\"paused\":%s,"
                  "\"best\":%.9g,\"frames\":%lld,\"width\":%d,\"height\":%d,\"keyboard\":%s}",
                  tube != nullptr ? Game::RunReport::StateName(*tube) : "none",
                  tube != nullptr ? static_cast<double>(tube->totalDistanceTraveled()) : 0.0,
                  tube != nullptr ? static_cast<double>(tube->trackInfo().trackPosition.x) : 0.0,
                  tube != nullptr ? static_cast<double>(tube->normalizedPressure()) : 0.0,
                  Engine::Application::paused() ? "true" : "false",
                  static_cast<double>(Game::GameSaveData::highDistance()),
                  static_cast<long long>(Engine::Time::frameCount()), Engine::Screen::width(), Engine::Screen::height(),
                  Engine::Keyboard::present() ? "true" : "false");
    return json;
}
