#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Intersection.h"

#include <algorithm>

namespace Engine::Internal {
namespace {

// Every collider taking part, in no particular order (removal swaps the last one in).
std::vector<Collider*> colliders;
// The same colliders ordered by the lower end of their bounds on the sweep axis. Kept from frame
// to frame: objects move little, so the insertion sort that restores the order is nearly linear.
std::vector<Collider*> sweepOrder;
int sweepAxis = 0;
// The pairs found this frame, and those that overlapped last frame; both sorted by key.
std::vector<PhysicsWorld::Pair> pairLists[2];
std::vector<PhysicsWorld::Pair>* current = &pairLists[0];
std::vector<PhysicsWorld::Pair>* previous = &pairLists[1];
// Last frame's pairs that no longer overlap.
std::vector<PhysicsWorld::Pair> ended;
constexpr std::size_t initialPairCapacity = 512;

std::vector<PhysicsWorld::Pair>& Current() {
    return *current;
}

std::vector<PhysicsWorld::Pair>& Previous() {
    return *previous;
}

// Disabling or deactivating a collider clears its pairs; destruction is carried out only when
// the phase ends, so a collider (or an object above it) waiting for it is checked here.
bool TakesPart(const Collider* collider) {
    if (collider == nullptr || collider->destroyScheduled()) {
        return false;
    }
    for (const GameObject* object = collider->gameObject(); object != nullptr;
         object = object->parentObject()) {
        if (object->destroyScheduled()) {
            return false;
        }
    }
    return true;
}

} // namespace

std::uint64_t PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.GetInstanceID())) << 32) |
           static_cast<std::uint32_t>(b.GetInstanceID());
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._worldIndex >= 0) {
        return;
    }
    if (ended.capacity() == 0) {
        // Room for the pairs of a busy scene from the start: the lists of pairs otherwise grow to
        // each new high of overlaps, which in a scene that keeps laying new things comes now and
        // then for a long time, and each growth is an allocation in the middle of a frame.
        for (auto* pairs : {&pairLists[0], &pairLists[1], &ended}) {
            pairs->reserve(initialPairCapacity);
        }
    }
    collider._worldIndex = static_cast<int>(colliders.size());
    colliders.push_back(&collider);
    sweepOrder.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    const int index = collider._worldIndex;
    if (index < 0) {
        return;
    }
    Collider* last = colliders.back();
    colliders[static_cast<std::size_t>(index)] = last;
    last->_worldIndex = index;
    colliders.pop_back();
    collider._worldIndex = -1;
    sweepOrder.erase(std::find(sweepOrder.begin(), sweepOrder.end(), &collider));
    Forget(Current(), collider);
    Forget(Previous(), collider);
    Forget(ended, collider);
}

void PhysicsWorld::Forget(std::vector<Pair>& pairs, const Collider& collider) {
    for (Pair& pair : pairs) {
        if (pair.a == &collider || pair.b == &collider) {
            pair.a = nullptr;
            pair.b = nullptr;
        }
    }
}

void PhysicsWorld::SortSweepOrder() {
    // Sweep along the axis on which the shapes spread the most (along a chute, its length), and
    // keep it until another spreads clearly more, so the order stays nearly sorted.
    double sum[3] = {0.0, 0.0, 0.0};
    double squares[3] = {0.0, 0.0, 0.0};
    for (Collider* collider : colliders) {
        const ColliderShape& shape = collider->worldShape();
        for (int axis = 0; axis < 3; ++axis) {
            const double middle = 0.5 * (static_cast<double>(shape.boundsMin[axis]) + shape.boundsMax[axis]);
            sum[axis] += middle;
            squares[axis] += middle * middle;
        }
    }
    const double count = static_cast<double>(std::max<std::size_t>(colliders.size(), 1));
    double spread[3];
    for (int axis = 0; axis < 3; ++axis) {
        const double mean = sum[axis] / count;
        spread[axis] = squares[axis] / count - mean * mean;
    }
    int widest = sweepAxis;
    for (int axis = 0; axis < 3; ++axis) {
        if (spread[axis] > spread[widest] * 1.5) {
            widest = axis;
        }
    }
    const int axis = widest;
    const auto lower = [axis](const Collider* x, const Collider* y) {
        return x->_shape.boundsMin[axis] < y->_shape.boundsMin[axis];
    };
    if (axis != sweepAxis) {
        sweepAxis = axis;
        std::sort(sweepOrder.begin(), sweepOrder.end(), lower);
        return;
    }
    for (std::size_t i = 1; i < sweepOrder.size(); ++i) {
        Collider* moving = sweepOrder[i];
        std::size_t j = i;
        while (j > 0 && lower(moving, sweepOrder[j - 1])) {
            sweepOrder[j] = sweepOrder[j - 1];
            --j;
        }
        sweepOrder[j] = moving;
    }
}

void PhysicsWorld::FindPairs() {
    std::vector<Pair>& found = Current();
    found.clear();
    const std::size_t count = sweepOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
        Collider* first = sweepOrder[i];
        const ColliderShape& a = first->_shape;
        for (std::size_t j = i + 1; j < count; ++j) {
            Collider* second = sweepOrder[j];
            const ColliderShape& b = second->_shape;
            if (b.boundsMin[sweepAxis] > a.boundsMax[sweepAxis]) {
                break;
            }
            if ((!first->_isTrigger && !second->_isTrigger) || first->gameObject() == second->gameObject() ||
                !Intersection::BoundsOverlap(a, b) || !Intersection::Overlap(a, b)) {
                continue;
            }
            const bool firstLower = first->GetInstanceID() < second->GetInstanceID();
            Collider* lower = firstLower ? first : second;
            Collider* higher = firstLower ? second : first;
            found.push_back(Pair{KeyOf(*lower, *higher), lower, higher, false});
        }
    }
    std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    // Merge with last frame's pairs: shared keys stay, the rest of last frame's pairs ended.
    ended.clear();
    const std::vector<Pair>& before = Previous();
    std::size_t k = 0;
    for (Pair& pair : found) {
        while (k < before.size() && before[k].key < pair.key) {
            ended.push_back(before[k++]);
        }
        if (k < before.size() && before[k].key == pair.key) {
            pair.staying = before[k].a != nullptr;
            ++k;
        }
    }
    while (k < before.size()) {
        ended.push_back(before[k++]);
    }
}

void PhysicsWorld::Deliver() {
    // Pointers are re-read before every call: a callback may switch either collider off, which
    // clears them in every list.
    for (std::size_t i = 0; i < ended.size(); ++i) {
        const Pair& pair = ended[i];
        if (TakesPart(pair.a) && TakesPart(pair.b)) {
            pair.a->gameObject()->SendTriggerExit(*pair.b);
        }
        if (TakesPart(pair.a) && TakesPart(pair.b)) {
            pair.b->gameObject()->SendTriggerExit(*pair.a);
        }
    }
    ended.clear();
    std::vector<Pair>& found = Current();
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Pair& pair = found[i];
        const bool staying = pair.staying;
        if (TakesPart(pair.a) && TakesPart(pair.b)) {
            if (staying) {
                pair.a->gameObject()->SendTriggerStay(*pair.b);
            } else {
                pair.a->gameObject()->SendTriggerEnter(*pair.b);
            }
        }
        if (TakesPart(pair.a) && TakesPart(pair.b)) {
            if (staying) {
                pair.b->gameObject()->SendTriggerStay(*pair.a);
            } else {
                pair.b->gameObject()->SendTriggerEnter(*pair.a);
            }
        }
    }
}

void PhysicsWorld::DeliverTriggerContacts() {
    SortSweepOrder();
    FindPairs();
    Deliver();
    // What is still overlapping becomes next frame's reference; pairs whose colliders dropped
    // out are gone, so overlapping again later is a fresh enter.
    std::vector<Pair>& found = Current();
    found.erase(
        std::remove_if(found.begin(), found.end(), [](const Pair& pair) { return pair.a == nullptr; }),
        found.end());
    std::swap(current, previous);
}

int PhysicsWorld::Overlap(const ColliderShape& query, std::span<Collider*> results, int layerMask,
                          QueryTriggerInteraction triggers) {
    const std::size_t capacity = results.size();
    std::size_t hits = 0;
    for (std::size_t i = 0; i < colliders.size() && hits < capacity; ++i) {
        Collider* collider = colliders[i];
        if (collider->_isTrigger && triggers == QueryTriggerInteraction::Ignore) {
            continue;
        }
        const unsigned layer = static_cast<unsigned>(collider->gameObject()->layer) & 31u;
        if ((static_cast<unsigned>(layerMask) & (1u << layer)) == 0) {
            continue;
        }
        const ColliderShape& shape = collider->worldShape();
        if (Intersection::BoundsOverlap(query, shape) && Intersection::Overlap(query, shape)) {
            results[hits++] = collider;
        }
    }
    return static_cast<int>(hits);
}

int PhysicsWorld::colliderCount() {
    return static_cast<int>(colliders.size());
}

int PhysicsWorld::pairCount() {
    return static_cast<int>(Previous().size());
}

} // namespace Engine::Internal
