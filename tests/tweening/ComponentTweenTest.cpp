/*
 * Drives component tweens through application frames and checks the values they write to
 * rectangles, transforms and images. The tests build an Application with a fixed frame time, start
 * a tween on a component, step some frames and read the property back. Completion handlers count
 * into a local variable, which shows in which frame a tween ended. The last test takes its values
 * from an asset in the fixture content instead of from code.
 */
#include "tweening/SerializedComponentTweens.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using namespace Kinetra;

const Easing linear(EasingFunctionType::Linear, EasingDirectionType::EaseIn);

// 0.25 has an exact binary form, so four frames add up to exactly 1 second and the tests can
// compare positions with EXPECT_EQ instead of a tolerance.
Engine::Application::Settings QuarterSecondFrames() {
    Engine::Application::Settings settings;
    settings.frameTime = 0.25;
    settings.systems = {};
    return settings;
}

TEST(ComponentTweens, ALinearTweenIsHalfwayAtHalfTimeAndExactlyThereOnItsLastFrame) {
    Engine::Application app(QuarterSecondFrames());
    auto* rect = Engine::SceneObject::Create("Card")->AddComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({10.0f, 0.0f});
    RectTransformAnchoredPositionTween tween;
    int done = 0;
    // Half of the way from (10, 0) to (30, -8) is (20, -4), due after two of the four frames.
    tween.Start(rect, Vector2TweenValues({30.0f, -8.0f}, linear, 1.0f, 0.0f), [&] { ++done; });
    app.Run(2);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(20.0f, -4.0f));
    app.Run(2);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(30.0f, -8.0f));
    EXPECT_EQ(done, 1);

    // Started again part of the way: it starts from where the property is now.
    tween.Start(rect, Vector2TweenValues({0.0f, 0.0f}, linear, 1.0f, 0.0f));
    app.Run(2);
    // The run replaced here was halfway from (30, -8) to (0, 0), so the new start value is (15,
    // -4), neither its old start nor its target.
    tween.Start(rect, Vector2TweenValues({10.0f, 0.0f}, linear, 1.0f, 0.0f));
    EXPECT_EQ(tween.initialValue(), Engine::Vector2(15.0f, -4.0f));
}

TEST(ComponentTweens, ElasticOvershootsAndTheDelayHoldsTheStartValue) {
    Engine::Application::Settings settings = QuarterSecondFrames();
    settings.frameTime = 0.02;
    Engine::Application app(settings);
    Engine::SceneObject* object = Engine::SceneObject::Create("Pop");
    TransformScaleTween tween;
    tween.Start(object->transform(),
                Vector3TweenValues({2.0f, 2.0f, 2.0f}, Easing(EasingFunctionType::Elastic, EasingDirectionType::EaseOut),
                                   1.0f, 0.1f));
    float largest = 0.0f;
    // Sixty frames of 0.02 s make 1.2 s, past the 1.1 s of delay and duration together, so the
    // check after the loop sees the settled scale.
    for (int frame = 0; frame < 60; ++frame) {
        app.Step();
        const float scale = object->transform()->localScale().x;
        // Frames 0 to 3 end at 0.02 to 0.08 s, inside the 0.1 s delay. Frame 4 lands on its edge,
        // where rounding could go either way, so it is not checked.
        if (frame < 4) {
            EXPECT_FLOAT_EQ(scale, 1.0f) << "in the delay, frame " << frame;
        }
        largest = std::max(largest, scale);
    }
    EXPECT_GT(largest, 2.0f);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 2.0f);
}

TEST(ComponentTweens, PositionAndRotationTweensWorkInLocalOrWorldSpace) {
    Engine::Application app(QuarterSecondFrames());
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    parent->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    Engine::SceneObject* child = Engine::SceneObject::Create("Child", parent->transform());
    TransformPositionTween local;
    local.Start(child->transform(), TransformTweenValues({0.0f, 4.0f, 0.0f}, true, linear, 1.0f, 0.0f));
    app.Run(4);
    EXPECT_EQ(child->transform()->localPosition(), Engine::Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(child->transform()->position(), Engine::Vector3(100.0f, 4.0f, 0.0f));
    TransformPositionTween world;
    // The flag is now false, for world space: reaching world x = 0 under a parent at x = 100 takes
    // a local x of -100.
    world.Start(child->transform(), TransformTweenValues({0.0f, 0.0f, 0.0f}, false, linear, 1.0f, 0.0f));
    app.Run(4);
    EXPECT_EQ(child->transform()->position(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->transform()->localPosition(), Engine::Vector3(-100.0f, 0.0f, 0.0f));

    child->transform()->SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    TransformRotationTween turn;
    turn.Start(child->transform(), TransformTweenValues({0.0f, 10.0f, 0.0f}, true, linear, 1.0f, 0.0f));
    app.Run(2);
    EXPECT_NEAR(child->transform()->localEulerAngles().y, 180.0f, 1e-3f) << "no wrap-around: 340 degrees backwards";
}

TEST(ComponentTweens, DestroyingTheTargetEndsTheTweenAndRunsItsHandlerOnTheNextFrame) {
    Engine::Application app(QuarterSecondFrames());
    Engine::SceneObject* object = Engine::SceneObject::Create("Icon");
    auto* image = object->AddComponent<Engine::Image>();
    GraphicColorTween tween;
    int done = 0;
    tween.Start(image, ColorTweenValues(Engine::Color::transparentBlack(), linear, 10.0f, 0.0f), [&] { ++done; });
    app.Step();
    // Read before the object is destroyed. One frame is 0.25 s of 10 s, so the alpha has only just
    // begun to fall.
    const Engine::Color midway = image->color();
    Engine::Object::Destroy(object);
    // Destroy does not run the handler itself; the next frame finds the target gone and ends the
    // tween, long before its 10 s are up.
    EXPECT_EQ(done, 0);
    app.Step();
    EXPECT_EQ(done, 1);
    EXPECT_LT(midway.a, 1.0f);
    EXPECT_FALSE(tween.active());

    GraphicColorTween orphan;
    // A null target is accepted and ends like a destroyed one: on the next frame, with its handler
    // run.
    orphan.Start(nullptr, ColorTweenValues(Engine::Color::transparentBlack(), linear, 10.0f, 0.0f), [&] { ++done; });
    app.Step();
    EXPECT_EQ(done, 2);
}

// A user-interface component with an authored fade.
class Fader final : public Engine::Script {
public:
    SerializedGraphicColorTween _fade;
    void Fields(Engine::FieldVisitor& visitor) override {
        Script::Fields(visitor);
        visitor("_fade", _fade);
    }
};
ENGINE_REGISTER_COMPONENT(Fader, "TestFader");

TEST(ComponentTweens, ASerializedTweenTakesItsValuesFromItsAuthoredAsset) {
    // The root has to be set before Start, which loads the "Fading" scene from it.
    Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/tweening/fixtures");
    Engine::Application app(QuarterSecondFrames());
    ASSERT_TRUE(app.Start("Fading"));
    auto* fader = Engine::FindInScene<Fader>();
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(fader->_fade.valuesAsset(), nullptr);
    auto* image = fader->GetComponent<Engine::Image>();
    fader->_fade.Start(image);
    app.Run(2); // the half-second delay
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    // The fade itself takes the remaining four frames, so alpha is 0.5 after two of them and 0
    // after all four.
    app.Run(2);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    app.Run(2);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(fader->_fade.active());

    // Red differs from the authored end value in both hue and alpha, which shows that Snap writes
    // the whole end colour at once, with no frame stepped.
    image->SetColor(Engine::Color::red());
    fader->_fade.Snap(image);
    EXPECT_EQ(image->color(), Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));

    // With no values asset, Start leaves the tween inactive and Snap copes even with a null
    // target.
    SerializedGraphicColorTween unset;
    unset.Start(image);
    unset.Snap(nullptr);
    EXPECT_FALSE(unset.active());
    Engine::Resources::UnloadAll();
}

} // namespace
