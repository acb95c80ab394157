#include "game/tube/TubeFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Script.h"
#include "engine/math/Scalar.h"
#include "game/tube/TubeListenerLink.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Testing::TubeScene;
namespace Tuning = Testing::TubeTuning;

constexpr float frame = 1.0f / 60.0f;

// A body part that counts the tube's calls. `careful` ones take their listeners off when disabled,
// as every body part does; careless ones never do, and the tube has to notice by itself.
class Listener : public Engine::Script {
public:
    Game::PlayerCharacterTube* tube = nullptr;
    bool careful = false;
    int updates = 0;
    int damages = 0;
    // Switched off (by a listener called earlier in the same step) when set.
    Engine::Behaviour* disableOnUpdate = nullptr;

    void Heard() {
        ++updates;
        if (disableOnUpdate != nullptr) {
            disableOnUpdate->SetEnabled(false);
        }
    }
    void Damaged(const Engine::Vector3&, const Engine::Vector3&, float, float) { ++damages; }

protected:
    void OnEnable() override {
        if (tube == nullptr) {
            return;
        }
        _link.Listen(*tube);
        tube->AddUpdateListener<&Listener::Heard>(this, 5);
        tube->AddDamageListener<&Listener::Damaged>(this, 5);
    }
    void OnDisable() override {
        if (careful) {
            _link.Stop(*this);
        }
    }

private:
    Game::TubeListenerLink _link;
};

Listener* AddListener(Game::PlayerCharacterTube& tube, const char* name, bool careful) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name);
    object->SetActive(false);
    auto* listener = object->AddComponent<Listener>();
    listener->tube = &tube;
    listener->careful = careful;
    object->SetActive(true);
    return listener;
}

TEST(PlayerCharacterTube, ListenersRunByOrderThenByRegistration) {
    TubeScene scene;
    std::vector<std::string> calls;
    Game::PlayerCharacterTube& tube = *scene.tube;
    tube.AddUpdateListener(
        tube, [&] { calls.push_back("a0"); }, 0);
    tube.AddUpdateListener(
        tube, [&] { calls.push_back("b10"); }, 10);
    tube.AddUpdateListener(
        tube, [&] { calls.push_back("c0"); }, 0);
    tube.AddUpdateListener(
        tube, [&] { calls.push_back("d-1"); }, -1);
    tube.AddUpdateListener(
        tube, [&] { calls.push_back("e4"); }, 4);
    scene.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"d-1", "a0", "c0", "e4", "b10"}));

    std::vector<std::string> hits;
    tube.AddDamageListener(
        tube,
        [&](const Engine::Vector3& position, const Engine::Vector3& direction, float vertical,
            float angular) {
            EXPECT_EQ(position, Engine::Vector3(1, 2, 3));
            EXPECT_EQ(direction, Engine::Vector3(0, 1, 0));
            EXPECT_EQ(vertical, 4.0f);
            EXPECT_EQ(angular, 5.0f);
            hits.push_back("second");
        },
        4);
    tube.AddDamageListener(
        tube, [&](const Engine::Vector3&, const Engine::Vector3&, float, float) { hits.push_back("first"); },
        0);
    tube.Damage({1, 2, 3}, {0, 1, 0}, 4.0f, 5.0f);
    EXPECT_EQ(hits, (std::vector<std::string>{"first", "second"}));
}

TEST(PlayerCharacterTube, ListenersOfDestroyedOrStoppedComponentsAreSkippedAndRemoved) {
    // How a careless listener stops, between two frames; the tube must skip it and drop it.
    const struct {
        const char* how;
        void (*stop)(Listener&);
        bool freed;
    } cases[] = {
        {"destroyed", [](Listener& l) { Engine::Object::Destroy(&l); }, true},
        {"its object destroyed", [](Listener& l) { Engine::Object::Destroy(l.sceneObject()); }, true},
        {"disabled", [](Listener& l) { l.SetEnabled(false); }, false},
        {"its object deactivated", [](Listener& l) { l.sceneObject()->SetActive(false); }, false},
    };
    for (const auto& c : cases) {
        TubeScene scene;
        Game::PlayerCharacterTube& tube = *scene.tube;
        Listener* stopped = AddListener(tube, "Stopped", false);
        Listener* kept = AddListener(tube, "Kept", false);
        scene.Step();
        ASSERT_EQ(stopped->updates, 1) << c.how;
        ASSERT_EQ(tube.updateListeners().size(), 2u) << c.how;

        const int stoppedDamages = stopped->damages;
        c.stop(*stopped);
        scene.Step(); // a destruction is carried out in this frame, before the tube's step
        tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
        EXPECT_EQ(tube.updateListeners().size(), 1u) << c.how;
        EXPECT_EQ(tube.damageListeners().size(), 1u) << c.how;
        EXPECT_EQ(kept->updates, 2) << c.how;
        EXPECT_EQ(kept->damages, 1) << c.how;
        if (!c.freed) {
            EXPECT_EQ(stopped->updates, 1) << c.how;
            EXPECT_EQ(stopped->damages, stoppedDamages) << c.how;
        }
    }
}

TEST(PlayerCharacterTube, AListenerDisabledDuringTheStepIsNotCalledAndAReEnabledOneJoinsOnce) {
    TubeScene scene;
    Game::PlayerCharacterTube& tube = *scene.tube;
    Listener* first = AddListener(tube, "First", true);
    Listener* second = AddListener(tube, "Second", true);
    first->disableOnUpdate = second;
    scene.Step();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 0);
    EXPECT_EQ(tube.updateListeners().size(), 1u);

    // Enabled again it adds itself again, once, and runs in its place by order.
    first->disableOnUpdate = nullptr;
    second->SetEnabled(true);
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_EQ(tube.updateListeners().size(), 2u);
    scene.Step(3);
    EXPECT_EQ(first->updates, 4);
    EXPECT_EQ(second->updates, 3);
}

TEST(PlayerCharacterTube, ListenersOutliveNeitherSideOfATeardown) {
    // The tube goes first: its listeners' own removal must not reach for it.
    {
        TubeScene scene;
        Listener* listener = AddListener(*scene.tube, "Listener", true);
        scene.Step();
        Engine::Object::DestroyImmediate(scene.tube->sceneObject());
        listener->SetEnabled(false);
        scene.Step();
        EXPECT_EQ(listener->updates, 1);
    }
    // The listener goes first, removing itself.
    {
        TubeScene scene;
        Listener* listener = AddListener(*scene.tube, "Listener", true);
        Engine::Object::DestroyImmediate(listener->sceneObject());
        EXPECT_EQ(scene.tube->updateListeners().size(), 0u);
        EXPECT_EQ(scene.tube->damageListeners().size(), 0u);
        scene.Step();
    }
}

TEST(PlayerCharacterTube, TheContactListStopsAtItsCapacityAndCountsTheRest) {
    TubeScene scene;
    scene.Step();
    Game::PlayerCharacterTube& tube = *scene.tube;
    // Warm: a first contact's bounce, placed in stereo by the camera, as a run's first wall hit.
    tube.AddContact({{0, 1, 0}, {0, 0, 0}, 0.5f});
    scene.Step();
    scene.Step();
    const std::size_t capacity = Game::PlayerCharacterTube::contactCapacity;
    std::size_t heard = 0;
    tube.AddUpdateListener(
        tube, [&] { heard = tube.contacts().size(); }, 0);
    Testing::AllocationCounter counter;
    for (std::size_t i = 0; i < capacity + 8; ++i) {
        tube.AddContact({{0, 1, 0}, {static_cast<float>(i), 0, 0}, 0.5f});
    }
    EXPECT_EQ(tube.contacts().size(), capacity);
    // The first ones of the frame are kept.
    EXPECT_EQ(tube.contacts().back().position.x, static_cast<float>(capacity - 1));
    EXPECT_EQ(tube.droppedContactCount(), 8);
    scene.Step();
    EXPECT_EQ(heard, capacity);
    EXPECT_EQ(counter.count(), 0u);
    // A frame within the capacity drops nothing more.
    tube.AddContact({{0, 1, 0}, {0, 0, 0}, 0.5f});
    scene.Step();
    EXPECT_EQ(heard, 1u);
    EXPECT_EQ(tube.droppedContactCount(), 8);
}

TEST(PlayerCharacterTube, TheBounceSoundPlaysWhenTheContactCountRises) {
    TubeScene scene;
    scene.Step();
    Game::PlayerCharacterTube& tube = *scene.tube;
    // Contacts per frame, and whether that frame's step plays the bounce sound.
    const struct {
        int contacts;
        bool sound;
    } frames[] = {{1, true}, {1, false}, {3, true}, {1, false}, {0, false}, {1, true}, {2, true}};
    for (const auto& f : frames) {
        const int before = scene.Plays(scene.bounceClip.get());
        for (int i = 0; i < f.contacts; ++i) {
            tube.AddContact({{0, 1, 0}, {0, 0, 0}, 0.5f});
        }
        scene.Step();
        EXPECT_EQ(scene.Plays(scene.bounceClip.get()) - before, f.sound ? 1 : 0) << f.contacts;
        EXPECT_TRUE(tube.contacts().empty());
    }
}

TEST(PlayerCharacterTube, FallsOntoTheFirstPieceAndWaitsIdleUntilThePress) {
    TubeScene scene;
    const float startHeight = scene.position().y;
    scene.Step();
    // The first frame runs the fall, not the idle state.
    EXPECT_LT(scene.position().y, startHeight);
    EXPECT_FALSE(scene.tube->onTrack());

    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 60));
    EXPECT_EQ(scene.tube->trackResult().track, scene.pieces[0]);
    EXPECT_EQ(scene.tube->trackResult().type, Game::WaterTrackGetInfoResultType::None);
    EXPECT_NEAR(scene.position().y, Tuning::radius, 1e-4f);
    EXPECT_EQ(scene.Plays(scene.landClip.get()), 1);

    // Idle: nothing moves, nothing starts, and holes do not drain the pressure.
    const Engine::Vector3 rest = scene.position();
    scene.tube->Damage(rest, {0, 1, 0}, 0.0f, 0.0f);
    scene.Step(120);
    EXPECT_EQ(scene.position(), rest);
    EXPECT_EQ(scene.starts, 0);
    EXPECT_EQ(scene.tube->holes(), 1);
    EXPECT_EQ(scene.tube->normalizedPressure(), 1.0f);

    scene.tube->startInput = true;
    scene.Step();
    EXPECT_EQ(scene.starts, 1);
    EXPECT_EQ(scene.position(), rest); // the on-track state runs from the next frame
    scene.Step();
    EXPECT_GT(scene.position().z, rest.z);
    EXPECT_LT(scene.tube->normalizedPressure(), 1.0f);
    scene.Step(10);
    EXPECT_EQ(scene.starts, 1);
}

TEST(PlayerCharacterTube, HolesDrainThePressureAtTheRateOfTheDeflationRanges) {
    // Seconds from full to empty by hole count: 1 hole takes the long end, 5 or more the short
    // end, in between by the hole range.
    const struct {
        int holes;
        float seconds;
    } cases[] = {{1, 20.0f}, {2, 16.0f}, {3, 12.0f}, {5, 4.0f}, {9, 4.0f}};
    for (const auto& c : cases) {
        TubeScene scene;
        scene.Start();
        for (int i = 0; i < c.holes; ++i) {
            scene.tube->Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
        }
        const float before = scene.tube->normalizedPressure();
        scene.Step(30);
        EXPECT_NEAR(before - scene.tube->normalizedPressure(), 30.0f * frame / c.seconds, 1e-5f) << c.holes;
    }
}

TEST(PlayerCharacterTube, DamageAndHealSoundAndFlash) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    const Engine::Color white(1, 1, 1, 1), green(0, 1, 0, 1), rest(0, 1, 0, 0);

    // An intact tube only plays the heal sound.
    tube.Heal(1, 0.5f);
    EXPECT_EQ(scene.Plays(scene.healClip.get()), 1);
    EXPECT_EQ(scene.healed, 0);
    EXPECT_EQ(scene.healParticle->particleCount(), 0);
    EXPECT_EQ(scene.FlashColor(), Engine::Color(0, 0, 0, 0));

    tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    EXPECT_EQ(scene.Plays(scene.damageClip.get()), 1);
    EXPECT_EQ(scene.FlashColor(), white);
    // The flash lasts 0.3 s of game time, then the resting colour comes back.
    scene.Step(17);
    EXPECT_EQ(scene.FlashColor(), white);
    scene.Step(2);
    EXPECT_EQ(scene.FlashColor(), rest);

    // A heal 0.1 s after a damage replaces the flash; the reset comes 0.3 s after the heal.
    tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    scene.Step(6);
    tube.Heal(2, 0.25f);
    EXPECT_EQ(scene.FlashColor(), green);
    EXPECT_EQ(tube.holes(), 0);
    EXPECT_EQ(tube.normalizedPressure(), 1.0f);
    EXPECT_EQ(scene.healed, 1);
    EXPECT_EQ(scene.healParticle->particleCount(), 50);
    scene.Step(17);
    EXPECT_EQ(scene.FlashColor(), green);
    scene.Step(2);
    EXPECT_EQ(scene.FlashColor(), rest);

    // Healing nothing on a tube with holes still flashes, emits and raises onHealed.
    for (int i = 0; i < 3; ++i) {
        tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    }
    const float pressure = tube.normalizedPressure();
    tube.Heal(0, 0.0f);
    EXPECT_EQ(tube.holes(), 3);
    EXPECT_EQ(tube.normalizedPressure(), pressure);
    EXPECT_EQ(scene.healed, 2);
    EXPECT_EQ(scene.FlashColor(), green);
    EXPECT_EQ(scene.Plays(scene.healClip.get()), 3);
    EXPECT_EQ(scene.Plays(scene.damageClip.get()), 5);
}

} // namespace
