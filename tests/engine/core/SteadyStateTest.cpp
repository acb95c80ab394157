#include "Recorder.h"

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

// A small scene of moving parts: updates, after-updates, world queries, an event and a
// repeating routine with a reusable wait.
class Mover : public Engine::Script {
public:
    static inline Engine::Event<float> onMoved;
    float travelled = 0.0f;
    int pulses = 0;

protected:
    // Deactivation stops the routine; every enable starts a new one.
    void OnEnable() override {
        onMoved.Subscribe<&Mover::Heard>(this);
        StartRoutine(Pulse());
    }
    void OnDisable() override { onMoved.Unsubscribe<&Mover::Heard>(this); }
    void Update() override {
        transform()->Translate({0.0f, 0.0f, Engine::Time::deltaTime()});
        travelled += transform()->position().z > 0.0f ? 1.0f : 0.0f;
    }
    void AfterUpdate() override { onMoved.Raise(transform()->localToWorldMatrix()[3][2]); }

private:
    void Heard(float) {}
    Engine::Routine Pulse() {
        for (;;) {
            co_await _wait;
            ++pulses;
            co_await Engine::NextFrame();
        }
    }
    Engine::Delay _wait{0.1f};
};

TEST(SteadyState, FramesAndActivationChangesAllocateNothingOnceWarm) {
    Engine::Application app;
    std::vector<Engine::SceneObject*> groups;
    for (int g = 0; g < 4; ++g) {
        Engine::SceneObject* group = Engine::SceneObject::Create("Group");
        for (int i = 0; i < 8; ++i) {
            Engine::SceneObject::Create("Mover", group->transform())->AddComponent<Mover>();
        }
        groups.push_back(group);
    }
    // Warm up: every list reaches its working size and every object has been switched off and
    // on again.
    auto cycle = [&](int frame) {
        Engine::SceneObject* group = groups[static_cast<std::size_t>(frame) % groups.size()];
        group->SetActive(false);
        app.Step();
        group->SetActive(true);
        app.Step();
    };
    for (int frame = 0; frame < 30; ++frame) {
        cycle(frame);
    }

    auto* mover = groups[0]->transform()->GetChild(0)->GetComponent<Mover>();
    const float travelled = mover->travelled;
    const int pulses = mover->pulses;

    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 60; ++frame) {
        cycle(frame);
    }
    EXPECT_EQ(counter.count(), 0u);
    // The counted frames moved the objects and resumed their routines.
    EXPECT_GT(mover->travelled, travelled);
    EXPECT_GT(mover->pulses, pulses);
}

} // namespace
