#include "support/SetField.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/ui/HolesCount.h"

#include <gtest/gtest.h>

namespace {

// The label's punch ends at scale 1 whatever the frame length: a frame that carries the timer
// past the punch's duration must not leave the label a little large (the curve's square would
// turn the overshoot positive).
TEST(HolesCount, ThePunchSettlesAtScaleOneWhateverTheFrameLength) {
    for (const double frameTime : {1.0 / 60.0, 1.0 / 8.0, 1.0 / 3.0, 0.4}) {
        SCOPED_TRACE(frameTime);
        Engine::Application app({.frameTime = frameTime});
        auto* tube = Engine::SceneObject::Create("Tube")->AddComponent<Game::PlayerCharacterTube>();
        Engine::SceneObject* label = Engine::SceneObject::Create("Holes");
        auto* count = label->AddComponent<Game::UI::HolesCount>();
        Testing::Tuning tuning(*count);
        tuning.Set("_tube", tube);
        tuning.Set("_punchDuration", 0.45f);
        tuning.Set("_punchScale", 2.0f);
        app.Step(); // the first count punches
        EXPECT_EQ(label->transform()->localScale().x, 2.0f);
        app.Run(static_cast<int>(1.0 / frameTime) + 1); // a second: the punch is long over
        EXPECT_EQ(label->transform()->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

} // namespace
