/*
 * Tests pools of plain objects, with no scene or engine involved: first pools that a test makes
 * itself, then the pool reached through the type alone. Item writes its hook calls to a shared
 * log, and the tests compare that log, the serials along the active chain and the ends of the free
 * list with what they expect. Many steps first empty the log with TakeCalls, so that only the
 * calls of the next action are compared. SetUp restarts the serials and the log, which is why the
 * first Item of a test is number 0. Serials run on across all pools of one test.
 */
#include "recycling/Managed/RecycleableObject.h"
#include "recycling/Unmanaged/RecycleableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every hook of every Item, as "<serial>.<call>".
std::vector<std::string> calls;

class Item : public Recycling::Unmanaged::RecycleableObject<Item> {
public:
    static inline int made = 0;
    static inline int destroyed = 0;
    // Taken during construction, so it is also the creation index, and preloaded objects use up
    // numbers like any others.
    const int serial = made++;

    ~Item() override { ++destroyed; }

protected:
    void OnActivate() override {
        // The override hides the base hook, so it is called explicitly. The log entry follows once
        // it has returned.
        RecycleableObject::OnActivate();
        calls.push_back(std::to_string(serial) + ".OnActivate");
    }
    void OnDeactivate() override {
        RecycleableObject::OnDeactivate();
        calls.push_back(std::to_string(serial) + ".OnDeactivate");
    }
};

using Pool = Item::Recycler;

// Returns the serials from head to tail and, on the way, checks that the links agree in both
// directions and that the pool's count matches the number of objects reached.
std::vector<int> Chain(const Pool& pool) {
    std::vector<int> serials;
    for (Item* item = pool.firstActiveObject(); item != nullptr; item = item->nextObject()) {
        serials.push_back(item->serial);
    }
    // The chain reads the same backwards.
    std::vector<int> backwards;
    for (Item* item = pool.lastActiveObject(); item != nullptr; item = item->previousObject()) {
        // Inserting at the front turns the walk from tail to head into the order of the forward
        // walk, so the two vectors compare directly.
        backwards.insert(backwards.begin(), item->serial);
    }
    EXPECT_EQ(serials, backwards);
    EXPECT_EQ(static_cast<int>(serials.size()), pool.activeObjects());
    return serials;
}

std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken = std::move(calls);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared to start the
    // next recording empty.
    calls.clear();
    return taken;
}

class RecyclerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Item::made = 0;
        calls.clear();
    }
};

using Calls = std::vector<std::string>;
using Serials = std::vector<int>;

TEST_F(RecyclerTest, PreloadedObjectsWaitFreeAndAreHandedOutInCreationOrder) {
    Pool pool(3);
    EXPECT_EQ(pool.inactiveObjects(), 3);
    EXPECT_EQ(pool.activeObjects(), 0);
    EXPECT_EQ(pool.firstActiveObject(), nullptr);
    EXPECT_EQ(pool.firstInactiveObject()->serial, 0);
    EXPECT_EQ(pool.lastInactiveObject()->serial, 2);
    EXPECT_TRUE(calls.empty()); // preloading runs no hooks

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pool.ActivateObject()->serial, i);
    }
    EXPECT_EQ(Item::made, 3);
    EXPECT_EQ(pool.inactiveObjects(), 0);
    EXPECT_EQ(Chain(pool), (Serials{0, 1, 2}));
    // An empty free list makes a new object on demand, straight into the chain.
    EXPECT_EQ(pool.ActivateObject()->serial, 3);
    EXPECT_EQ(pool.inactiveObjects(), 0);
}

TEST_F(RecyclerTest, FreedObjectsAreReusedOldestFirstAndAppendedToTheChain) {
    Pool pool;
    Item* a = pool.ActivateObject();
    Item* b = pool.ActivateObject();
    Item* c = pool.ActivateObject();
    EXPECT_EQ(Chain(pool), (Serials{0, 1, 2}));
    TakeCalls();

    // The newer object goes back first, which separates order of return from order of creation: b,
    // number 1, ends up ahead of a, number 0.
    Item::Deactivate(b);
    Item::Deactivate(a);
    EXPECT_EQ(TakeCalls(), (Calls{"1.OnDeactivate", "0.OnDeactivate"}));
    EXPECT_EQ(pool.firstInactiveObject(), b);
    EXPECT_EQ(pool.lastInactiveObject(), a);
    EXPECT_EQ(b->nextObject(), nullptr); // a free object has no neighbours in the chain
    EXPECT_EQ(Chain(pool), (Serials{2}));

    // The object at the front of the free list is b, and it joins the chain behind c, so 2 becomes
    // 2, 1.
    EXPECT_EQ(pool.ActivateObject(), b);
    EXPECT_EQ(TakeCalls(), (Calls{"1.OnActivate"}));
    EXPECT_EQ(Chain(pool), (Serials{2, 1}));
    EXPECT_EQ(pool.firstInactiveObject(), a);
    EXPECT_EQ(c->nextObject(), b);
    EXPECT_EQ(Item::made, 3);

    // Objects are taken back from head to tail, so c is freed before b. Both queue behind a, which
    // was free already, leaving the free list as a, c, b.
    pool.DeactivateAll();
    EXPECT_EQ(TakeCalls(), (Calls{"2.OnDeactivate", "1.OnDeactivate"}));
    EXPECT_EQ(pool.activeObjects(), 0);
    EXPECT_EQ(pool.firstInactiveObject(), a);
    EXPECT_EQ(pool.lastInactiveObject(), b);
}

TEST_F(RecyclerTest, AFullPoolRecyclesTheHeadOfTheChain) {
    // A limit of two: A and B active, nothing free; the next activation takes A back (its hook
    // runs) and hands it out again after B.
    Pool pool(0, 2);
    Item* a = pool.ActivateObject();
    Item* b = pool.ActivateObject();
    TakeCalls();
    EXPECT_EQ(pool.ActivateObject(), a);
    EXPECT_EQ(TakeCalls(), (Calls{"0.OnDeactivate", "0.OnActivate"}));
    EXPECT_EQ(Chain(pool), (Serials{1, 0}));
    EXPECT_EQ(pool.inactiveObjects(), 0);
    EXPECT_EQ(Item::made, 2);
    // With one free object the limit is not reached by reuse.
    Item::Deactivate(b);
    // One object is active and one is free, so the free one is used and nobody is taken back by
    // force: the chain goes from 0 to 0, 1.
    EXPECT_EQ(pool.ActivateObject(), b);
    EXPECT_EQ(Chain(pool), (Serials{0, 1}));

    // A limit of one: the object to append after is the one recycled; it keeps its place.
    Pool single(0, 1);
    Item* only = single.ActivateObject();
    EXPECT_EQ(single.ActivateObject(), only);
    EXPECT_EQ(single.activeObjects(), 1);
    EXPECT_EQ(single.inactiveObjects(), 0);
    EXPECT_EQ(single.firstActiveObject(), only);
    EXPECT_EQ(single.lastActiveObject(), only);
    // Placing after the head of a full pool: the head is recycled, so the object takes its place.
    Pool three(0, 3);
    Item* head = three.ActivateObject();
    three.ActivateObject();
    three.ActivateObject();
    EXPECT_EQ(three.ActivateObject(head, nullptr), head);
    EXPECT_EQ(three.firstActiveObject(), head);
    EXPECT_EQ(three.activeObjects(), 3);

    // No limit: the pool grows.
    Pool unlimited(0, 0);
    // A limit of 0 stands for no limit, not for an empty pool, so a hundred activations leave a
    // hundred active objects.
    for (int i = 0; i < 100; ++i) {
        unlimited.ActivateObject();
    }
    EXPECT_EQ(unlimited.activeObjects(), 100);
}

TEST_F(RecyclerTest, PlacedActivationsInsertAfterTheGivenObjectOrAtTheHead) {
    Pool pool;
    // The first null asks for the head of the chain, the second passes no initializer.
    Item* a = pool.ActivateObject(nullptr, nullptr);
    EXPECT_EQ(a->nextObject(), nullptr);
    EXPECT_EQ(a->previousObject(), nullptr);
    Item* b = pool.ActivateObject(nullptr, nullptr);
    EXPECT_EQ(b->nextObject(), a); // the previous head follows the new one
    EXPECT_EQ(b->previousObject(), nullptr);
    EXPECT_EQ(a->previousObject(), b);
    Item* c = pool.ActivateObject(b, nullptr);
    EXPECT_EQ(Chain(pool), (Serials{1, 2, 0}));
    // Here a is the tail, so the new object has to become the tail too. Chain notices if it does
    // not, because its backward walk starts at lastActiveObject.
    pool.ActivateObject(a, nullptr);
    EXPECT_EQ(Chain(pool), (Serials{1, 2, 0, 3}));
    EXPECT_EQ(c->previousObject(), b);
}

TEST_F(RecyclerTest, ActivationAfterAnObjectThatIsNotActiveChangesNothing) {
    Pool pool(1);
    Pool other;
    // This takes the one preloaded object, so the next activation has to make a new one.
    Item* a = pool.ActivateObject();
    Item* free = pool.ActivateObject();
    Item::Deactivate(free);
    Item* foreign = other.ActivateObject();
    TakeCalls();
    const int made = Item::made;
    // The first belongs to this pool but is not active, the second is active but in another pool.
    // Neither has a place in this chain to insert after.
    for (Item* preceding : {free, foreign}) {
        EXPECT_EQ(pool.ActivateObject(preceding, nullptr), nullptr);
    }
    // The refusal leaves no trace: nothing was made, no hook ran, and the one free object is still
    // waiting.
    EXPECT_EQ(Item::made, made);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Chain(pool), (Serials{a->serial}));
    EXPECT_EQ(pool.inactiveObjects(), 1);
}

TEST_F(RecyclerTest, DeactivatingNoneAFreeObjectOrAnotherPoolsObjectIsHarmless) {
    Pool pool;
    Pool other;
    Item* a = pool.ActivateObject();
    Item* foreign = other.ActivateObject();
    TakeCalls();
    pool.DeactivateObject(nullptr);
    // The object is active, but in the other pool, so this one must leave it alone; the other pool
    // still counts it below.
    pool.DeactivateObject(foreign);
    Item::Deactivate(nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(other.activeObjects(), 1);

    // Returned three times through both routes, it may run its hook and enter the free list only
    // once. A second entry would let one object be handed out to two users.
    Item::Deactivate(a);
    Item::Deactivate(a);
    pool.DeactivateObject(a);
    EXPECT_EQ(TakeCalls(), (Calls{"0.OnDeactivate"}));
    EXPECT_EQ(pool.inactiveObjects(), 1);
    EXPECT_EQ(pool.activeObjects(), 0);
}

// Prepares the object before its activation hook.
struct Labeller : Recycling::IRecycleableObjectInitializer<Item> {
    Item* seen = nullptr;
    // The length of the log at the moment of the call. Zero means that no hook had run yet.
    std::size_t callsBefore = 0;
    void InitializeRecycleableObject(Item* item) override {
        seen = item;
        callsBefore = calls.size();
    }
};

TEST_F(RecyclerTest, TheInitializerSeesTheObjectBeforeItsActivationHook) {
    Pool pool;
    Labeller labeller;
    Item* item = pool.ActivateObject(&labeller);
    EXPECT_EQ(labeller.seen, item);
    EXPECT_EQ(labeller.callsBefore, 0u);
    EXPECT_EQ(TakeCalls(), (Calls{"0.OnActivate"}));
    // The placed form takes the initializer as its second argument, and item is still active, so
    // it can be inserted after.
    Item* placed = pool.ActivateObject(item, &labeller);
    EXPECT_EQ(labeller.seen, placed);
}

TEST_F(RecyclerTest, APoolDeletesTheObjectsItMadeWhenItGoes) {
    // SetUp does not reset this counter, so the test measures the difference from here.
    const int destroyed = Item::destroyed;
    {
        Pool pool(2);
        // Two of these objects were preloaded and the third is made on demand. All three are
        // active when the block ends, and the pool deletes them nonetheless.
        pool.ActivateObject();
        pool.ActivateObject();
        pool.ActivateObject();
    }
    EXPECT_EQ(Item::destroyed, destroyed + 3);
}

class Spark : public Recycling::Managed::RecycleableObject<Spark> {
public:
    static inline int made = 0;
    // Goes up and down with the hooks, so a hook that ran twice or not at all would show in the
    // balance.
    static inline int active = 0;
    Spark() { ++made; }

protected:
    void OnActivate() override {
        RecycleableObject::OnActivate();
        ++active;
    }
    void OnDeactivate() override {
        RecycleableObject::OnDeactivate();
        --active;
    }
};

TEST(ManagedRecycleableObject, OnePoolPerTypeReusesFreedObjects) {
    Spark* first = Spark::Activate();
    Spark* second = Spark::Activate();
    EXPECT_NE(first, second);
    EXPECT_EQ(Spark::active, 2);
    Spark::Deactivate(first);
    // The repeated return must not run the hook again: the balance goes from 2 to 1, not to 0.
    Spark::Deactivate(first);
    EXPECT_EQ(Spark::active, 1);
    const int made = Spark::made;
    EXPECT_EQ(Spark::Activate(), first);
    EXPECT_EQ(Spark::made, made);
    // Both go back, so the type's pool is left with neither of them active.
    Spark::Deactivate(first);
    Spark::Deactivate(second);
    EXPECT_EQ(Spark::active, 0);
}

} // namespace
