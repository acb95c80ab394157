/*
 * Checks Engine::EnabledList, a list of pointers in which every member stores its own place. Add
 * writes the place into the slot it is given, and Remove uses that slot to find the entry and sets
 * it back to -1, so the slot passed in must belong to the member meant.
 */
#include "engine/core/EnabledList.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Member {
    int id = 0;
    // -1 means not in a list. This is the state a member must start from and returns to when it
    // leaves.
    int slot = -1;
};

std::vector<int> Ids(const Engine::EnabledList<Member>& list) {
    std::vector<int> ids;
    for (const Member* member : list.members()) {
        ids.push_back(member->id);
    }
    return ids;
}

TEST(EnabledList, MembersKnowTheirPlaceThroughEveryLeaving) {
    using Order = Engine::EnabledList<Member>::Order;
    for (Order order : {Order::AnyOrder, Order::EnablingOrder}) {
        Engine::EnabledList<Member> list(order);
        // Sized once and not grown afterwards, because the list keeps the addresses of these
        // elements.
        std::vector<Member> members(5);
        for (int i = 0; i < 5; ++i) {
            members[static_cast<std::size_t>(i)].id = i;
            list.Add(&members[static_cast<std::size_t>(i)], members[static_cast<std::size_t>(i)].slot);
        }
        list.Add(&members[2], members[2].slot); // already in: no second entry
        EXPECT_EQ(list.size(), 5u);

        list.Remove(members[1].slot);
        list.Remove(members[1].slot); // no longer in: nothing happens
        list.Remove(members[4].slot);
        EXPECT_EQ(members[1].slot, -1);
        std::vector<int> ids = Ids(list);
        // Only EnablingOrder promises that the remaining members keep their sequence. For AnyOrder
        // the ids are sorted first and just the set is compared.
        if (order == Order::EnablingOrder) {
            EXPECT_EQ(ids, (std::vector<int>{0, 2, 3}));
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{0, 2, 3}));
        // Each member's slot is its place, so the next leaving takes the right one out.
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list.members()[i]->slot, static_cast<int>(i));
        }
        list.Remove(members[0].slot);
        EXPECT_EQ(Ids(list).size(), 2u);
        // Compared by address: the size alone would not show that the right member left.
        EXPECT_EQ(std::count(list.members().begin(), list.members().end(), &members[0]), 0);
    }
}

TEST(EnabledList, JoiningAndLeavingAgainAllocatesNothing) {
    Engine::EnabledList<Member> list;
    std::vector<Member> members(32);
    for (Member& member : members) {
        list.Add(&member, member.slot);
    }
    // Filling and emptying the list once lets its storage grow to 32 entries before the counting
    // starts. The rounds below must manage with that storage.
    for (Member& member : members) {
        list.Remove(member.slot);
    }
    Testing::AllocationCounter counter;
    for (int round = 0; round < 4; ++round) {
        for (Member& member : members) {
            list.Add(&member, member.slot);
        }
        for (std::size_t i = 0; i < members.size(); i += 2) {
            list.Remove(members[i].slot);
        }
        // Half of the members left in the loop above, so 16 of these 32 calls find nothing to
        // remove.
        for (Member& member : members) {
            list.Remove(member.slot);
        }
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_TRUE(list.empty());
}

} // namespace
