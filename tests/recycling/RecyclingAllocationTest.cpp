#include "recycling/Managed/RecycleableComponent.h"
#include "recycling/Unmanaged/RecycleableObject.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A pooled component with a per-frame step, so that every activation joins the update list.
class Drifter : public Recycling::Managed::RecycleableComponent<Drifter> {
protected:
    void Update() override { transform()->Translate({0.0f, 0.0f, Engine::Time::deltaTime()}); }
};

class Section : public Recycling::Unmanaged::RecycleableObject<Section> {
public:
    int uses = 0;

protected:
    void OnActivate() override {
        RecycleableObject::OnActivate();
        ++uses;
    }
};

TEST(RecyclingAllocation, HandingOutAndTakingBackPooledObjectsAllocatesNothingOnceWarm) {
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    Drifter* rock = templates.CreateSceneObject("Rock")->AddComponent<Drifter>();
    Drifter* log = templates.CreateSceneObject("Log")->AddComponent<Drifter>();
    Section::Recycler sections(3);
    std::vector<Drifter*> live;
    live.reserve(16);

    // One frame of a run: new pieces come into view, old ones are given back, the chain of
    // sections grows at its end and loses its head.
    auto frame = [&](int index) {
        live.push_back(Drifter::Activate(index % 2 == 0 ? rock : log));
        live.push_back(Drifter::Activate(log));
        if (live.size() > 8) {
            Drifter::Deactivate(live.front());
            live.erase(live.begin());
            Drifter::Deactivate(live.front());
            live.erase(live.begin());
        }
        sections.ActivateObject(sections.lastActiveObject(), nullptr);
        if (sections.activeObjects() > 2) {
            Section::Deactivate(sections.firstActiveObject());
        }
        app.Step();
    };
    for (int i = 0; i < 60; ++i) {
        frame(i);
    }

    Testing::AllocationCounter counter;
    for (int i = 0; i < 600; ++i) {
        frame(i);
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(live.size(), 8u);
    for (Drifter* drifter : live) {
        EXPECT_TRUE(drifter->isRunning());
    }
}

} // namespace
