/*
 * Exercises a component pool against a real application and scene. The fixture keeps one prototype
 * in a templates scene, and the tests build a pool on it or on a template of their own. Clones
 * then move between the pool's free list and its chain of active objects, while the tests compare
 * counts, neighbour links, the scene objects' active flags and the lifecycle totals that Piece
 * gathers in static counters. Later cases destroy objects, the template or the pool itself in
 * differing orders.
 */
#include "recycling/Unmanaged/RecycleableComponent.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A pooled piece that counts its lifecycle calls.
class Piece : public Recycling::Unmanaged::RecycleableComponent<Piece> {
public:
    // Shared by all Piece instances, prototype included, so a test reads totals and not per-object
    // counts.
    static inline int creations = 0;
    static inline int enables = 0;
    static inline int disables = 0;
    static inline int destroys = 0;

protected:
    void OnCreate() override {
        // The override replaces the base's OnCreate, so the base's step runs only through this
        // call; OnDestroy does the same.
        RecycleableComponent::OnCreate();
        ++creations;
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override {
        RecycleableComponent::OnDestroy();
        ++destroys;
    }
};

using Pool = Piece::Recycler;

class RecycleableComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive a fixture, so counts from the previous test would otherwise carry over.
        Piece::creations = Piece::enables = Piece::disables = Piece::destroys = 0;
        prototype = templates.CreateSceneObject("Piece")->AddComponent<Piece>();
    }

    // Follows the forward links from the head until null, so an empty chain gives an empty vector.
    // Backward links are not covered and need their own checks.
    static std::vector<Piece*> Chain(const Pool& pool) {
        std::vector<Piece*> pieces;
        for (Piece* piece = pool.firstActiveObject(); piece != nullptr; piece = piece->nextComponent()) {
            pieces.push_back(piece);
        }
        return pieces;
    }

    // Members are destroyed in reverse order, so the templates scene goes before the application.
    Engine::Application app;
    Engine::Scene templates{"Templates", Engine::Scene::Kind::Templates};
    Piece* prototype = nullptr;
};

TEST_F(RecycleableComponentTest, ClonesWaitInactiveInTheSceneAndFollowTheirActivation) {
    Pool pool(prototype, 2);
    EXPECT_EQ(pool.templateComponent(), prototype);
    EXPECT_EQ(pool.inactiveObjects(), 2);
    Piece* first = pool.firstInactiveObject();
    EXPECT_NE(first, prototype);
    // Clones land in the running scene, not in the templates scene that holds their prototype.
    EXPECT_EQ(first->sceneObject()->scene(), &Engine::SceneManager::activeScene());
    EXPECT_FALSE(first->sceneObject()->activeSelf());
    EXPECT_FALSE(pool.lastInactiveObject()->sceneObject()->activeSelf());
    EXPECT_EQ(Piece::creations, 2); // created at once, never enabled
    EXPECT_EQ(Piece::enables, 0);

    EXPECT_EQ(pool.ActivateObject(), first);
    EXPECT_TRUE(first->sceneObject()->activeSelf());
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(Piece::enables, 1);
    Piece::Deactivate(first);
    EXPECT_FALSE(first->sceneObject()->activeSelf());
    EXPECT_EQ(Piece::disables, 1);
    // Giving back an object that is already free must not disable it again, so the count stays at
    // 1.
    Piece::Deactivate(first);
    EXPECT_EQ(Piece::disables, 1);

    // Two activations use up both preloaded clones; the creation count of 2 at the end shows that
    // no third was made.
    pool.ActivateObject();
    pool.ActivateObject();
    pool.DeactivateAll();
    EXPECT_EQ(pool.activeObjects(), 0);
    EXPECT_FALSE(pool.firstInactiveObject()->sceneObject()->activeSelf());
    EXPECT_FALSE(pool.lastInactiveObject()->sceneObject()->activeSelf());

    // The template is only ever cloned.
    EXPECT_TRUE(prototype->sceneObject()->activeSelf());
    EXPECT_FALSE(prototype->isRunning());
    EXPECT_EQ(Piece::creations, 2);
}

TEST_F(RecycleableComponentTest, PlacedActivationsAndNeighboursInTheChain) {
    Pool pool(prototype);
    Piece* a = pool.ActivateObject(nullptr, nullptr);
    EXPECT_EQ(a->nextComponent(), nullptr);
    EXPECT_EQ(a->previousComponent(), nullptr);
    Piece* b = pool.ActivateObject(nullptr, nullptr);
    Piece* c = pool.ActivateObject(b, nullptr);
    // A null preceding component means the head: a, then b in front of it gives b, a; placing c
    // after b gives b, c, a.
    EXPECT_EQ(Chain(pool), (std::vector<Piece*>{b, c, a}));
    EXPECT_EQ(b->previousComponent(), nullptr);
    EXPECT_EQ(a->nextComponent(), nullptr);
    EXPECT_EQ(a->previousComponent(), c);

    // A preceding component whose object is being destroyed counts as none: the head.
    Engine::Object::Destroy(c->sceneObject());
    Piece* d = pool.ActivateObject(c, nullptr);
    EXPECT_EQ(pool.firstActiveObject(), d);
    EXPECT_EQ(d->nextComponent(), b);

    // A free preceding component gives none and changes nothing.
    Piece::Deactivate(a);
    // Read after a was given back, so the comparison below shows only the effect of the refused
    // activation.
    const int active = pool.activeObjects();
    EXPECT_EQ(pool.ActivateObject(a, nullptr), nullptr);
    EXPECT_EQ(pool.activeObjects(), active);
    // The one free object is a itself: the call is refused even though the pool has something to
    // hand out.
    EXPECT_EQ(pool.inactiveObjects(), 1);
    EXPECT_FALSE(a->sceneObject()->activeSelf());
}

TEST_F(RecycleableComponentTest, DestroyedObjectsLeaveTheirPool) {
    // One clone is preloaded and the next two activations make one each, so three exist before
    // anything is destroyed.
    Pool pool(prototype, 1);
    Piece* active = pool.ActivateObject();
    Piece* kept = pool.ActivateObject();
    Piece* free = pool.ActivateObject();
    Piece::Deactivate(free);
    ASSERT_EQ(pool.activeObjects(), 2);
    ASSERT_EQ(pool.inactiveObjects(), 1);

    // A scheduled destruction takes effect at the end of the frame's phase.
    Engine::Object::Destroy(active->sceneObject());
    app.Step();
    EXPECT_EQ(pool.activeObjects(), 1);
    EXPECT_EQ(pool.firstActiveObject(), kept);
    // The former head is gone, so its neighbour must become the head and not keep a link to it.
    EXPECT_EQ(kept->previousComponent(), nullptr);

    // Immediate destruction needs no frame, so the free count drops at once.
    Engine::Object::DestroyImmediate(free->sceneObject());
    EXPECT_EQ(pool.inactiveObjects(), 0);
    EXPECT_EQ(Piece::destroys, 2);

    // With nothing free the next activation makes a new clone.
    Piece* made = pool.ActivateObject();
    EXPECT_EQ(pool.lastActiveObject(), made);
    // Three clones from before plus this one.
    EXPECT_EQ(Piece::creations, 4);
}

TEST_F(RecycleableComponentTest, TheCloneOfAnInactiveTemplateStaysActiveWhenHandedOut) {
    // A template that is an inactive object of the running scene: its clones are inactive and
    // are created only by their first activation.
    Engine::SceneObject* object = Engine::SceneObject::Create("Inactive template");
    // Deactivated before the component is added; the creation count of 0 below relies on it.
    object->SetActive(false);
    Piece* inactiveTemplate = object->AddComponent<Piece>();
    Pool pool(inactiveTemplate, 2);
    EXPECT_EQ(Piece::creations, 0);
    Piece* piece = pool.ActivateObject();
    EXPECT_EQ(Piece::creations, 1);
    EXPECT_TRUE(piece->sceneObject()->activeSelf());
    EXPECT_TRUE(piece->isRunning());
    Piece::Deactivate(piece);
    EXPECT_FALSE(piece->sceneObject()->activeSelf());

    // The second preloaded clone was never created: it gets no destruction call, yet still
    // leaves the pool.
    Piece* waiting = pool.firstInactiveObject();
    // Guards the next step: piece was already created, so destroying it would add a destruction
    // call and spoil the count of 0.
    ASSERT_NE(waiting, piece);
    Engine::Object::DestroyImmediate(waiting->sceneObject());
    EXPECT_EQ(Piece::destroys, 0);
    EXPECT_EQ(pool.inactiveObjects(), 1);
    // With the waiting clone gone, piece is the only free object left.
    EXPECT_EQ(pool.ActivateObject(), piece);
    EXPECT_TRUE(piece->sceneObject()->activeSelf());
}

TEST_F(RecycleableComponentTest, ADestroyedTemplateMakesNoMoreObjects) {
    Pool pool(prototype, 1);
    Engine::Object::DestroyImmediate(prototype->sceneObject());
    EXPECT_EQ(pool.templateComponent(), nullptr);
    // The clone made before the template went is still handed out; only making another fails, with
    // null from both overloads.
    Piece* preloaded = pool.ActivateObject();
    ASSERT_NE(preloaded, nullptr);
    EXPECT_EQ(pool.ActivateObject(), nullptr);
    EXPECT_EQ(pool.ActivateObject(nullptr, nullptr), nullptr);
    EXPECT_EQ(pool.activeObjects(), 1);
    EXPECT_EQ(Chain(pool), (std::vector<Piece*>{preloaded}));
}

TEST_F(RecycleableComponentTest, APoolThatGoesFirstLeavesItsObjectsInTheScene) {
    auto pool = std::make_unique<Pool>(prototype, 1);
    Piece* active = pool->ActivateObject();
    Piece* free = pool->ActivateObject();
    // One object is in use and one is free when the pool goes, so both kinds are covered.
    Piece::Deactivate(free);
    pool.reset();
    EXPECT_TRUE(active->sceneObject()->activeSelf());
    EXPECT_EQ(active->nextComponent(), nullptr);
    Piece::Deactivate(active); // no longer pooled: nothing happens
    EXPECT_TRUE(active->sceneObject()->activeSelf());
    Engine::Object::DestroyImmediate(active->sceneObject());
    Engine::Object::DestroyImmediate(free->sceneObject());
    // Both objects still get their destruction call, though their pool no longer exists.
    EXPECT_EQ(Piece::destroys, 2);
}

} // namespace
