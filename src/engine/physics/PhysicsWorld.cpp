#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundsTree.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Intersection.h"
#include "engine/physics/TriggerPairs.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace Engine::Internal {
namespace {

constexpr int layerCount = 32;
// Colliders are filed by layer and kind: solid in bucket 2 * layer, triggers in 2 * layer + 1.
constexpr int bucketCount = layerCount * 2;

// A collider's entry in the world.
struct Proxy {
    // Null while the entry is free; `leaf` then links the free entries.
    Collider* collider = nullptr;
    int leaf = BoundsTree::none;
    int bucket = 0;
    // Place in the queue of colliders to look at in the next step, or -1.
    int queueSlot = -1;
    // Set by the mover being probed when it reaches this collider (an existing pair, or a new one).
    unsigned mark = 0;
    // The lower corner of the bounds the tree last saw (the direction of the last move).
    Vector3 lastMin{0.0f};
    // Its world shape changed since the last step, or it joined since then.
    bool moved = false;
    // Its layer or trigger flag changed since the last step: its pairs are tested again.
    bool retest = false;
};

struct World {
    std::vector<Proxy> proxies;
    int freeProxy = -1;
    int count = 0;
    BoundsTree trees[bucketCount];
    int bucketSizes[bucketCount] = {};
    // Layers that have colliders, solid (0) and triggers (1).
    std::uint32_t occupied[2] = {0, 0};
    // Which layers each layer meets in trigger contacts.
    std::uint32_t meets[layerCount];
    // Colliders to look at in the next step; this step's movers, and colliders whose pairs are
    // only tested again.
    std::vector<int> queue;
    std::vector<int> movers;
    std::vector<int> retests;
    TriggerPairs pairs;
    unsigned step = 0;
    unsigned lastMark = 0;

    World() {
        for (std::uint32_t& mask : meets) {
            mask = ~0u;
        }
        // Room for a busy scene from the start: a scene that keeps laying new things reaches a
        // new high of colliders now and then for a long time, and each growth would be an
        // allocation in the middle of a frame.
        proxies.reserve(1024);
        queue.reserve(1024);
        movers.reserve(256);
        retests.reserve(256);
    }
};

// Never destroyed: colliders of the last scenes may leave after static destructors have run.
World& TheWorld() {
    static World* world = new World();
    return *world;
}

int LayerOf(const Collider& collider) {
    return collider.sceneObject()->layer() & (layerCount - 1);
}

int BucketOf(const Collider& collider) {
    return LayerOf(collider) * 2 + (collider.isTrigger() ? 1 : 0);
}

Proxy& ProxyAt(World& world, int index) {
    return world.proxies[static_cast<std::size_t>(index)];
}

void File(World& world, int index, int bucket, const ColliderShape& shape) {
    Proxy& proxy = ProxyAt(world, index);
    proxy.bucket = bucket;
    proxy.leaf = world.trees[bucket].Insert(shape.boundsMin, shape.boundsMax, index);
    proxy.lastMin = shape.boundsMin;
    if (world.bucketSizes[bucket]++ == 0) {
        world.occupied[bucket & 1] |= 1u << (bucket >> 1);
    }
}

void Unfile(World& world, int index) {
    Proxy& proxy = ProxyAt(world, index);
    world.trees[proxy.bucket].Remove(proxy.leaf);
    proxy.leaf = BoundsTree::none;
    if (--world.bucketSizes[proxy.bucket] == 0) {
        world.occupied[proxy.bucket & 1] &= ~(1u << (proxy.bucket >> 1));
    }
}

void Enqueue(World& world, int index) {
    Proxy& proxy = ProxyAt(world, index);
    if (proxy.queueSlot < 0) {
        proxy.queueSlot = static_cast<int>(world.queue.size());
        world.queue.push_back(index);
    }
}

void Dequeue(World& world, int index) {
    Proxy& proxy = ProxyAt(world, index);
    if (proxy.queueSlot < 0) {
        return;
    }
    const int last = world.queue.back();
    world.queue[static_cast<std::size_t>(proxy.queueSlot)] = last;
    ProxyAt(world, last).queueSlot = proxy.queueSlot;
    world.queue.pop_back();
    proxy.queueSlot = -1;
}

// Brings the shapes and tree boxes of the queued colliders up to date with their objects.
void Settle(World& world) {
    for (const int index : world.queue) {
        Proxy& proxy = ProxyAt(world, index);
        if (!PhysicsWorld::TakeShapeChange(*proxy.collider)) {
            continue;
        }
        const ColliderShape& shape = PhysicsWorld::ShapeOf(*proxy.collider);
        world.trees[proxy.bucket].Move(proxy.leaf, shape.boundsMin, shape.boundsMax, shape.boundsMin - proxy.lastMin);
        proxy.lastMin = shape.boundsMin;
        proxy.moved = true;
    }
}

unsigned NextMark(World& world) {
    if (++world.lastMark == 0) {
        for (Proxy& proxy : world.proxies) {
            proxy.mark = 0;
        }
        world.lastMark = 1;
    }
    return world.lastMark;
}

// Whether two colliders may form a pair at all.
bool MayPair(const World& world, const Proxy& x, const Proxy& y) {
    const bool eitherTrigger = ((x.bucket | y.bucket) & 1) != 0;
    const bool layersMeet = ((world.meets[x.bucket >> 1] >> (y.bucket >> 1)) & 1u) != 0;
    return eitherTrigger && layersMeet && x.collider->sceneObject() != y.collider->sceneObject();
}

// Tests again the pairs of a collider that moved (or was filed again), and with `lookForNew`
// looks for new ones among the colliders its layer meets (all of them if it is a trigger, else
// only triggers).
void Probe(World& world, int index, bool lookForNew) {
    Proxy& mover = ProxyAt(world, index);
    Collider& collider = *mover.collider;
    const ColliderShape& shape = PhysicsWorld::ShapeOf(collider);
    const unsigned mark = NextMark(world);

    world.pairs.ForEach(index, [&](int pair, int other) {
        Proxy& partner = ProxyAt(world, other);
        partner.mark = mark;
        TriggerPairs::Pair& record = world.pairs[pair];
        if (record.tested == world.step || record.state == TriggerPairs::State::Ending) {
            return;
        }
        record.tested = world.step;
        const ColliderShape& otherShape = PhysicsWorld::ShapeOf(*partner.collider);
        if (!MayPair(world, mover, partner) || !Intersection::BoundsOverlap(shape, otherShape) ||
            !Intersection::Overlap(shape, otherShape)) {
            world.pairs.End(pair);
        }
    });

    if (!lookForNew) {
        return;
    }
    const std::uint32_t layers = world.meets[mover.bucket >> 1];
    const int firstKind = (mover.bucket & 1) != 0 ? 0 : 1;
    for (int kind = firstKind; kind < 2; ++kind) {
        for (std::uint32_t pending = layers & world.occupied[kind]; pending != 0; pending &= pending - 1) {
            const int bucket = std::countr_zero(pending) * 2 + kind;
            world.trees[bucket].Query(shape.boundsMin, shape.boundsMax, [&](int other) {
                Proxy& candidate = ProxyAt(world, other);
                if (candidate.mark == mark || other == index) {
                    return true;
                }
                Collider& otherCollider = *candidate.collider;
                const ColliderShape& otherShape = PhysicsWorld::ShapeOf(otherCollider);
                if (otherCollider.sceneObject() == collider.sceneObject() ||
                    !Intersection::BoundsOverlap(shape, otherShape) || !Intersection::Overlap(shape, otherShape)) {
                    return true;
                }
                candidate.mark = mark;
                world.pairs.Begin(index, collider, other, otherCollider, world.step);
                return true;
            });
        }
    }
}

void RetestLayers(World& world, std::uint32_t layers) {
    for (std::size_t i = 0; i < world.proxies.size(); ++i) {
        Proxy& proxy = world.proxies[i];
        if (proxy.collider != nullptr && ((layers >> (proxy.bucket >> 1)) & 1u) != 0) {
            proxy.retest = true;
            Enqueue(world, static_cast<int>(i));
        }
    }
}

} // namespace

void PhysicsWorld::Register(Collider& collider) {
    if (collider._worldIndex >= 0) {
        return;
    }
    World& world = TheWorld();
    int index = world.freeProxy;
    if (index >= 0) {
        world.freeProxy = ProxyAt(world, index).leaf;
    } else {
        index = static_cast<int>(world.proxies.size());
        world.proxies.emplace_back();
    }
    world.pairs.ReserveProxy(index);
    Proxy& proxy = ProxyAt(world, index);
    proxy = Proxy{};
    proxy.collider = &collider;
    collider._worldIndex = index;
    ++world.count;

    // Watch first, then read: every later change of the pose is heard.
    collider.transform()->AddWatcher(collider);
    collider.UpdateWorldShape();
    collider._shapeUnseen = false;
    File(world, index, BucketOf(collider), collider._shape);
    // Joining counts as a move: whatever it lands on is found in the next step (an item taken
    // from its pool onto the player, a trigger switched on around it).
    ProxyAt(world, index).moved = true;
    Enqueue(world, index);
}

void PhysicsWorld::Unregister(Collider& collider) {
    const int index = collider._worldIndex;
    if (index < 0) {
        return;
    }
    World& world = TheWorld();
    Unfile(world, index);
    Dequeue(world, index);
    world.pairs.Drop(index);
    collider.transform()->RemoveWatcher(collider);
    Proxy& proxy = ProxyAt(world, index);
    proxy = Proxy{};
    proxy.leaf = world.freeProxy;
    world.freeProxy = index;
    collider._worldIndex = -1;
    --world.count;
}

void PhysicsWorld::Touch(Collider& collider) {
    if (collider._worldIndex >= 0) {
        Enqueue(TheWorld(), collider._worldIndex);
    }
}

void PhysicsWorld::Refile(Collider& collider) {
    const int index = collider._worldIndex;
    if (index < 0) {
        return;
    }
    World& world = TheWorld();
    const int bucket = BucketOf(collider);
    if (bucket != ProxyAt(world, index).bucket) {
        Unfile(world, index);
        File(world, index, bucket, collider._shape);
    }
    ProxyAt(world, index).retest = true;
    Enqueue(world, index);
}

void PhysicsWorld::DeliverTriggerContacts() {
    World& world = TheWorld();
    ++world.step;
    Settle(world);
    world.movers.clear();
    world.retests.clear();
    for (const int index : world.queue) {
        Proxy& proxy = ProxyAt(world, index);
        proxy.queueSlot = -1;
        if (proxy.moved) {
            world.movers.push_back(index);
        } else if (proxy.retest) {
            world.retests.push_back(index);
        }
        proxy.moved = false;
        proxy.retest = false;
    }
    world.queue.clear();
    for (const int index : world.movers) {
        Probe(world, index, true);
    }
    for (const int index : world.retests) {
        Probe(world, index, false);
    }
    world.pairs.Deliver();
}

int PhysicsWorld::Overlap(const ColliderShape& query, std::span<Collider*> results, int layerMask,
                          TriggerColliders triggers) {
    const std::size_t capacity = results.size();
    if (capacity == 0) {
        return 0;
    }
    World& world = TheWorld();
    Settle(world);
    std::size_t hits = 0;
    const int kinds = triggers == TriggerColliders::Ignored ? 1 : 2;
    for (int layer = 0; layer < layerCount; ++layer) {
        if (((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) == 0) {
            continue;
        }
        for (int kind = 0; kind < kinds; ++kind) {
            if (((world.occupied[kind] >> layer) & 1u) == 0) {
                continue;
            }
            world.trees[layer * 2 + kind].Query(query.boundsMin, query.boundsMax, [&](int index) {
                Collider* collider = ProxyAt(world, index).collider;
                const ColliderShape& shape = ShapeOf(*collider);
                if (Intersection::BoundsOverlap(query, shape) && Intersection::Overlap(query, shape)) {
                    results[hits++] = collider;
                }
                return hits < capacity;
            });
            if (hits == capacity) {
                return static_cast<int>(hits);
            }
        }
    }
    return static_cast<int>(hits);
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
    World& world = TheWorld();
    const int x = a & (layerCount - 1);
    const int y = b & (layerCount - 1);
    const std::uint32_t before = world.meets[x];
    if (meet) {
        world.meets[x] |= 1u << y;
        world.meets[y] |= 1u << x;
    } else {
        world.meets[x] &= ~(1u << y);
        world.meets[y] &= ~(1u << x);
    }
    if (world.meets[x] != before) {
        RetestLayers(world, (1u << x) | (1u << y));
    }
}

bool PhysicsWorld::LayersMeet(int a, int b) {
    const World& world = TheWorld();
    return ((world.meets[a & (layerCount - 1)] >> (b & (layerCount - 1))) & 1u) != 0;
}

void PhysicsWorld::SetAllLayersMeet() {
    World& world = TheWorld();
    std::uint32_t changed = 0;
    for (int layer = 0; layer < layerCount; ++layer) {
        if (world.meets[layer] != ~0u) {
            changed |= 1u << layer;
            world.meets[layer] = ~0u;
        }
    }
    if (changed != 0) {
        RetestLayers(world, ~0u);
    }
}

const ColliderShape& PhysicsWorld::ShapeOf(const Collider& collider) {
    return collider._shape;
}

bool PhysicsWorld::TakeShapeChange(const Collider& collider) {
    collider.UpdateWorldShape();
    const bool changed = collider._shapeUnseen;
    collider._shapeUnseen = false;
    return changed;
}

int PhysicsWorld::colliderCount() {
    return TheWorld().count;
}

int PhysicsWorld::pairCount() {
    return TheWorld().pairs.count();
}

} // namespace Engine::Internal
