/*
 * Checks that an event calls its subscribers in the order they joined, and what happens when that
 * list changes while a raise is running. Subscribers come in three kinds: a member function with
 * its object, a free function, and a lambda that is removed by the id Subscribe returned. The
 * handlers write to a log that is compared with the expected order. Where allocations are counted,
 * the counter is created after the subscribing, so it covers the raises alone.
 */
#include "engine/core/Event.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared by several tests and not reset between them, so a test that uses it clears it first.
std::vector<std::string> heard;

// Logs the call before it removes itself or its victim, so a listener that leaves is still heard
// one last time. The event pointer must be set whenever leaveOnHear or victim is, because Hear
// uses it without a check.
struct Listener {
    std::string name;
    Engine::Event<int>* event = nullptr;
    Listener* victim = nullptr;
    bool leaveOnHear = false;

    void Hear(int value) {
        heard.push_back(name + std::to_string(value));
        if (leaveOnHear) {
            event->Unsubscribe<&Listener::Hear>(this);
        }
        if (victim != nullptr) {
            event->Unsubscribe<&Listener::Hear>(victim);
        }
    }
};

void Free(int value) {
    heard.push_back("free" + std::to_string(value));
}

// Never subscribed, or every subscriber gone (each way of leaving): a raise calls nothing and
// allocates nothing.
TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    heard.clear();
    Engine::Event<int> never;
    Engine::Event<> bare;
    Engine::Event<int> left;
    Listener a{"a", &left};
    Listener self{"self", &left};
    self.leaveOnHear = true;
    left.Subscribe<&Listener::Hear>(&a);
    left.Subscribe<&Free>();
    const auto id = left.Subscribe([](int value) { heard.push_back("lambda" + std::to_string(value)); });
    left.Subscribe<&Listener::Hear>(&self);
    left.Raise(1); // "self" leaves during its own call
    EXPECT_TRUE(left.Unsubscribe<&Listener::Hear>(&a));
    EXPECT_TRUE(left.Unsubscribe<&Free>());
    EXPECT_TRUE(left.Unsubscribe(id));
    Engine::Event<int> cleared;
    cleared.Subscribe<&Free>();
    cleared.Subscribe([](int value) { heard.push_back("lambda" + std::to_string(value)); });
    cleared.Clear();
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(cleared.empty());
    heard.clear();

    Testing::AllocationCounter counter;
    never.Raise(1);
    bare.Raise();
    left.Raise(2);
    cleared.Raise(3);
    EXPECT_EQ(counter.count(), 0u);
    // The message is evaluated only if the check fails, and then heard has a first element to
    // show.
    EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST(Event, HandlersRunInOrderAndCanBeRemovedByKind) {
    heard.clear();
    Engine::Event<int> event;
    Listener a{"a"};
    event.Subscribe<&Listener::Hear>(&a);
    event.Subscribe<&Free>();
    const auto id = event.Subscribe([](int value) { heard.push_back("lambda" + std::to_string(value)); });
    // The same object and method may be subscribed twice, and each subscription gets its own call
    // in its own place.
    event.Subscribe<&Listener::Hear>(&a);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "free1", "lambda1", "a1"}));

    heard.clear();
    EXPECT_TRUE(event.Unsubscribe<&Listener::Hear>(&a)); // the latest of the two
    EXPECT_TRUE(event.Unsubscribe(id));
    // An id works once: the second removal finds nothing and reports false.
    EXPECT_FALSE(event.Unsubscribe(id));
    EXPECT_TRUE(event.Unsubscribe<&Free>());
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2"}));
    EXPECT_EQ(event.count(), 1);
}

TEST(Event, HandlersMayUnsubscribeThemselvesOrOthersAndSubscribeDuringARaise) {
    heard.clear();
    Engine::Event<int> event;
    Listener self{"self", &event};
    self.leaveOnHear = true;
    Listener later{"later", &event};
    Listener killer{"killer", &event, &later};
    Listener after{"after", &event};
    event.Subscribe<&Listener::Hear>(&self);
    event.Subscribe<&Listener::Hear>(&killer);
    event.Subscribe<&Listener::Hear>(&later);
    event.Subscribe([&event, &after](int) { event.Subscribe<&Listener::Hear>(&after); });
    event.Raise(1);
    // "later" was removed before its turn; "after" joined during the raise and waits for the next.
    EXPECT_EQ(heard, (std::vector<std::string>{"self1", "killer1"}));
    heard.clear();
    // The lambda subscribes "after" again here, but that second subscription also waits, so
    // "after2" is heard once.
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"killer2", "after2"}));
}

TEST(Event, AHandlerThatThrowsLeavesTheEventUsable) {
    Engine::Event<int> event;
    // Hides the file-level log: this test records numbers, not names.
    std::vector<int> heard;
    Engine::Event<int>::Id thrower = 0;
    event.Subscribe([&](int value) {
        heard.push_back(value);
        // Changes made during the failed raise still take effect.
        event.Subscribe([&heard](int later) { heard.push_back(later * 10); });
    });
    thrower = event.Subscribe([](int value) {
        if (value == 1) {
            throw std::runtime_error("handler failed");
        }
    });
    event.Subscribe([&heard](int value) { heard.push_back(-value); });
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    // Not stuck raising: a removal is carried out at once and a new handler joins at once.
    EXPECT_TRUE(event.Unsubscribe(thrower));
    // Four handlers had joined: the first one, the thrower, the negating one and the one added
    // during the failed raise. Without the thrower that makes 3.
    EXPECT_EQ(event.count(), 3);
    heard.clear();
    event.Raise(2);
    // The first handler logs 2, the negating one -2, and the one added during the failed raise 2 *
    // 10 = 20. The handler that joins during this raise is not called yet.
    EXPECT_EQ(heard, (std::vector<int>{2, -2, 20}));
}

TEST(Event, RaisingAllocatesNothing) {
    Engine::Event<int, float> event;
    int sum = 0;
    event.Subscribe([&sum](int a, float) { sum += a; });
    event.Subscribe([&event](int, float) {
        // A nested raise from a handler is fine too.
        static int depth = 0;
        // Lets the handler raise once more per outer raise. The outer call sees 0 and raises with
        // depth at 1; the nested call sees 1 and does not raise. Both decrements bring depth back
        // to 0 for the next round.
        if (depth++ == 0) {
            event.Raise(100, 0.0f);
        }
        --depth;
    });
    Testing::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        event.Raise(1, 0.5f);
    }
    EXPECT_EQ(counter.count(), 0u);
    // Each of the ten rounds adds 1 from the outer raise and 100 from the nested one.
    EXPECT_EQ(sum, 10 * 101);
}

} // namespace
