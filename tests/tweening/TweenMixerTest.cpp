/*
 * Calls the track mixers directly with hand-built frames and checks how they blend clip values
 * with the value the target had before the track touched it, its rest value. A clip computes its
 * value from local time, duration and rest value; the mixer weights the clips, gives any weight
 * left over to the rest value and writes the sum to the binding. OnTearDown then puts the rest
 * value back. No application frames run here, so play-head positions are just the local times the
 * tests choose.
 */
#include "tweening/PlayableTweens/TweenMixers.h"
#include "tweening/PlayableTweens/RectTransformTweenBehaviour.h"
#include "tweening/PlayableTweens/ValueTweenBehaviour.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace PlayableTweens;
using Kinetra::Easing;
using Kinetra::EasingDirectionType;
using Kinetra::EasingFunctionType;

const Easing linear(EasingFunctionType::Linear, EasingDirectionType::EaseIn);

// Mixer frames built by hand: each input a clip state, weight and local time.
struct Frames {
    std::vector<Engine::MixerInput> inputs;

    Engine::MixerFrame At(Engine::Object* binding) const {
        Engine::MixerFrame frame;
        frame.inputs = inputs;
        frame.binding = binding;
        return frame;
    }
};

// Declared first in each test, so the application exists before the scene objects are made and
// until after the test's other locals are gone. The lambda is there because the settings have to
// be changed before the application is constructed from them.
struct Scene {
    Engine::Application app{[] {
        Engine::Application::Settings settings;
        settings.systems = {};
        return settings;
    }()};
};

TEST(TweenMixers, AlphaClipsFadeInAndOutAndHoldTheRestWhereNoClipIs) {
    Scene scene;
    auto* group = Engine::SceneObject::Create("Panel")->AddComponent<Engine::CanvasGroup>();
    // Out runs from the rest value to the clip's value, and Relative adds that value to the rest:
    // 1 + (-1) = 0 at the end.
    const FloatTweenBehaviour fadeOut(-1.0f, TweenDirection::Out, TweenSpace::Relative, linear, {});
    // In runs the other way, from the clip's absolute 0 up to the rest alpha.
    const FloatTweenBehaviour fadeIn(0.0f, TweenDirection::In, TweenSpace::Absolute, linear, {});

    struct Case {
        const FloatTweenBehaviour* clip;
        float weight;
        float localTime;
        float alpha;
    };
    const Case cases[] = {
        {&fadeOut, 0.0f, 0.5f, 1.0f}, // no clip under the play head
        {&fadeOut, 1.0f, 0.0f, 1.0f},  {&fadeOut, 1.0f, 0.5f, 0.5f}, {&fadeOut, 1.0f, 1.0f, 0.0f},
        {&fadeIn, 1.0f, 0.0f, 0.0f},   {&fadeIn, 1.0f, 0.25f, 0.25f}, {&fadeIn, 1.0f, 1.0f, 1.0f},
        {&fadeIn, 0.5f, 0.0f, 0.5f}, // half the weight left to the rest alpha
    };
    // One mixer serves all the cases, so it must keep the rest alpha of 1 from its first Mix.
    // Reading the alpha anew would break the fade-in cases, which follow one that leaves the group
    // at 0.
    CanvasGroupAlphaTweenMixerBehaviour mixer;
    for (const Case& c : cases) {
        Frames frames;
        // The cast is needed because a mixer input holds a non-const pointer, while the clips here
        // are const.
        frames.inputs.push_back({const_cast<FloatTweenBehaviour*>(c.clip), c.weight, c.localTime, 1.0f});
        // The binding here is the scene object, on which the mixer finds the canvas group; the
        // colour test binds the component itself.
        mixer.Mix(frames.At(group->sceneObject()));
        EXPECT_NEAR(group->alpha(), c.alpha, 1e-6f) << "weight " << c.weight << " at " << c.localTime;
    }
    mixer.OnTearDown();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST(TweenMixers, CrossFadingColourClipsLeaveNothingOfTheRestAndOverridesHoldTheirEnd) {
    Scene scene;
    Engine::SceneObject* object = Engine::SceneObject::Create("Icon");
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    const ColorTweenBehaviour red({1.0f, 0.0f, 0.0f, 1.0f}, TweenDirection::Out, TweenSpace::Absolute, linear, {});
    const ColorTweenBehaviour blue({0.0f, 0.0f, 1.0f, 0.0f}, TweenDirection::Out, TweenSpace::Absolute, linear, {});
    GraphicColorTweenMixerBehaviour mixer;
    Frames frames;
    // The weights add up to 1, so the grey rest colour gets no share. Green shows it best: both
    // clips have 0 there, and any trace of the rest value of 0.5 would raise it.
    frames.inputs = {{const_cast<ColorTweenBehaviour*>(&red), 0.25f, 1.0f, 1.0f},
                     {const_cast<ColorTweenBehaviour*>(&blue), 0.75f, 1.0f, 1.0f}};
    mixer.Mix(frames.At(image));
    const Engine::Color mixed = image->color();
    EXPECT_NEAR(mixed.r, 0.25f, 1e-6f);
    EXPECT_NEAR(mixed.g, 0.0f, 1e-6f);
    EXPECT_NEAR(mixed.b, 0.75f, 1e-6f);
    // 0.25 * 1 from red plus 0.75 * 0 from blue.
    EXPECT_NEAR(mixed.a, 0.25f, 1e-6f);
    mixer.OnTearDown();
    EXPECT_EQ(image->color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    // A 2 s clip whose tween is over after 0.5 s.
    const FloatTweenBehaviour quick(1.0f, TweenDirection::Out, TweenSpace::Relative, linear, DurationOverride(true, 0.5f));
    // The override replaces the clip's length: 0.25 s of 0.5 s is halfway, whatever the 2 s clip
    // length says.
    EXPECT_FLOAT_EQ(quick.Tween(0.25f, 2.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(quick.Tween(0.5f, 2.0f, 0.0f), 1.0f);
    // Past the overridden end, the end value holds for the rest of the clip.
    EXPECT_FLOAT_EQ(quick.Tween(1.9f, 2.0f, 0.0f), 1.0f);
    const FloatTweenBehaviour inactive(1.0f, TweenDirection::Out, TweenSpace::Relative, linear, DurationOverride(false, 0.5f));
    // With the flag off the 0.5 s is ignored, and 1 s of the 2 s clip is halfway.
    EXPECT_FLOAT_EQ(inactive.Tween(1.0f, 2.0f, 0.0f), 0.5f);
}

TEST(TweenMixers, ARectangleTrackWritesOnlyWhatItsClipsTweenAndPutsItBack) {
    Scene scene;
    auto* rect = Engine::SceneObject::Create("Card")->AddComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({10.0f, 20.0f});
    rect->SetSizeDelta({100.0f, 50.0f});
    rect->SetPivot({0.5f, 0.5f});
    RectTransformTweenBehaviour pivot;
    // The leading flag marks the property as tweened. The other fields are left unset, so only
    // Pivot enters the mask.
    pivot._pivot = {true, {1.0f, 0.0f}, TweenSpace::Absolute};
    pivot.direction = TweenDirection::Out;
    pivot._easing = linear;
    RectTransformTweenMask mask = RectTransformTweenMask::None;
    pivot.UpdateTweenMask(mask);
    EXPECT_EQ(mask, RectTransformTweenMask::Pivot);

    // The mask tells the mixer which properties it may write and later restore.
    RectTransformTweenMixerBehaviour mixer(mask);
    Frames frames;
    frames.inputs = {{&pivot, 1.0f, 0.5f, 1.0f}};
    mixer.Mix(frames.At(rect));
    // Halfway from (0.5, 0.5) to (1, 0).
    EXPECT_FLOAT_EQ(rect->pivot().x, 0.75f);
    EXPECT_FLOAT_EQ(rect->pivot().y, 0.25f);
    // Moved and resized by someone else: the track leaves that alone.
    rect->SetAnchoredPosition({-3.0f, 4.0f});
    rect->SetSizeDelta({7.0f, 8.0f});
    frames.inputs[0].localTime = 1.0f;
    mixer.Mix(frames.At(rect));
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(-3.0f, 4.0f));
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(7.0f, 8.0f));
    EXPECT_EQ(rect->pivot(), Engine::Vector2(1.0f, 0.0f));
    mixer.OnTearDown();
    EXPECT_EQ(rect->pivot(), Engine::Vector2(0.5f, 0.5f));
    // Tear-down is limited by the mask as well: restoring the position found at the first Mix
    // would undo the move to (-3, 4).
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(-3.0f, 4.0f));

    // Half a relative anchored-position clip's weight: the other half stays at the rest value.
    RectTransformTweenBehaviour slide;
    slide._anchoredPosition = {true, {100.0f, 0.0f}, TweenSpace::Relative};
    slide.direction = TweenDirection::Out;
    slide._easing = linear;
    RectTransformTweenValues values = RectTransformTweenValues::emptyValues;
    RectTransformTweenWeights weights = RectTransformTweenWeights::emptyWeights;
    RectTransformTweenValues rest;
    rest.anchoredPosition = {10.0f, 20.0f};
    // Tween adds weighted values into running totals. The relative end is (10, 20) + (100, 0) =
    // (110, 20), and half of it is (55, 10). The recorded weight of 0.5 tells how much is still to
    // come from the rest value, here (5, 10), for a final (60, 20).
    slide.Tween(1.0f, 1.0f, 0.5f, rest, values, weights);
    EXPECT_EQ(values.anchoredPosition, Engine::Vector2(55.0f, 10.0f));
    EXPECT_FLOAT_EQ(weights.anchoredPosition, 0.5f);
    EXPECT_FLOAT_EQ(weights.pivot, 0.0f);
}

// Each property a rectangle track tweens, under a clip at a quarter of its weight: a quarter of
// the clip's value, and three quarters of the rest value the track found.
TEST(TweenMixers, APartlyWeightedRectangleClipLeavesTheRestOfEachPropertyToItsRestValue) {
    Scene scene;
    // Pointers to members let one loop body run for every property: `field` selects the clip's
    // setting, `read` and `write` the matching accessors of the rectangle.
    struct Case {
        const char* name;
        RectTransformTweenField RectTransformTweenBehaviour::*field;
        Engine::Vector2 (Engine::RectTransform::*read)() const;
        void (Engine::RectTransform::*write)(const Engine::Vector2&);
    };
    const Case cases[] = {
        {"anchoredPosition", &RectTransformTweenBehaviour::_anchoredPosition, &Engine::RectTransform::anchoredPosition,
         &Engine::RectTransform::SetAnchoredPosition},
        {"anchorMin", &RectTransformTweenBehaviour::_anchorMin, &Engine::RectTransform::anchorMin,
         &Engine::RectTransform::SetAnchorMin},
        {"anchorMax", &RectTransformTweenBehaviour::_anchorMax, &Engine::RectTransform::anchorMax,
         &Engine::RectTransform::SetAnchorMax},
        {"pivot", &RectTransformTweenBehaviour::_pivot, &Engine::RectTransform::pivot, &Engine::RectTransform::SetPivot},
        {"sizeDelta", &RectTransformTweenBehaviour::_sizeDelta, &Engine::RectTransform::sizeDelta,
         &Engine::RectTransform::SetSizeDelta},
    };
    for (const Case& c : cases) {
        // Each case gets its own rectangle and mixer, so no rest value carries over from the
        // property before.
        auto* rect = Engine::SceneObject::Create("Card")->AddComponent<Engine::RectTransform>();
        (rect->*c.write)({0.2f, 0.4f});
        RectTransformTweenBehaviour clip;
        // `c.field` is evaluated before `.*` applies it, so this sets the clip field the case
        // names.
        clip.*c.field = {true, {1.0f, 0.8f}, TweenSpace::Absolute};
        clip.direction = TweenDirection::Out;
        clip._easing = linear;
        RectTransformTweenMask mask = RectTransformTweenMask::None;
        clip.UpdateTweenMask(mask);
        RectTransformTweenMixerBehaviour mixer(mask);
        Frames frames;
        frames.inputs = {{&clip, 0.25f, 1.0f, 1.0f}};
        mixer.Mix(frames.At(rect));
        const Engine::Vector2 mixed = (rect->*c.read)();
        // 0.25 + 0.15 = 0.4 for x and 0.2 + 0.3 = 0.5 for y; the two differ, so swapped
        // coordinates would fail.
        EXPECT_NEAR(mixed.x, 0.25f * 1.0f + 0.75f * 0.2f, 1e-6f) << c.name;
        EXPECT_NEAR(mixed.y, 0.25f * 0.8f + 0.75f * 0.4f, 1e-6f) << c.name;
        mixer.OnTearDown();
        EXPECT_EQ((rect->*c.read)(), Engine::Vector2(0.2f, 0.4f)) << c.name;
    }
}

TEST(TweenMixers, RotationTweensEulerAnglesAsPlainNumbersAndADestroyedBindingIsLeftAlone) {
    Scene scene;
    Engine::SceneObject* object = Engine::SceneObject::Create("Needle");
    object->transform()->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    const Vector3TweenBehaviour turn({0.0f, 0.0f, 10.0f}, TweenDirection::Out, TweenSpace::Absolute, linear, {});
    TransformTweenMixerBehaviour mixer(TransformTweenType::Rotation);
    Frames frames;
    frames.inputs = {{const_cast<Vector3TweenBehaviour*>(&turn), 1.0f, 0.5f, 1.0f}};
    mixer.Mix(frames.At(object));
    // Half way from 350 to 10 as numbers is 180, not 0.
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 180.0f, 1e-3f);
    // The mixer has already written to this object and has a rest value for it. Neither the Mix
    // with a null binding nor the tear-down may reach for the transform that is gone.
    Engine::Object::DestroyImmediate(object);
    mixer.Mix(frames.At(nullptr));
    mixer.OnTearDown();

    // A type outside the enum reads the scale but writes nothing. The clip still has full weight;
    // if it were applied halfway from (2, 2, 2) to (0, 0, 10), the scale would become (1, 1, 6).
    TransformTweenMixerBehaviour unknown(static_cast<TransformTweenType>(9));
    Engine::SceneObject* other = Engine::SceneObject::Create("Other");
    // A scale other than 1 shows that GetValue read it from this object.
    other->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    unknown.Mix(frames.At(other));
    EXPECT_EQ(unknown.GetValue(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(other->transform()->localScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
}

} // namespace
