#include "engine/physics/TriggerPairs.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace Engine::Internal {
namespace {

// Disabling or deactivating a collider drops its pairs at once; destruction is carried out only
// when the phase ends, so a collider (or an object above it) waiting for it is checked here.
bool TakesPart(const Collider* collider) {
    if (collider == nullptr || collider->destroyScheduled()) {
        return false;
    }
    for (const SceneObject* object = collider->sceneObject(); object != nullptr; object = object->parentObject()) {
        if (object->destroyScheduled()) {
            return false;
        }
    }
    return true;
}

// Pointers are re-read before every call: a callback may switch either collider off, which
// clears them.
bool BothTakePart(const TriggerPairs::Pair& pair) {
    return TakesPart(pair.a) && TakesPart(pair.b);
}

} // namespace

TriggerPairs::TriggerPairs() {
    // Room for the pairs of a busy scene from the start, so that a new high of overlaps late in a
    // run is no allocation in the middle of a frame.
    constexpr std::size_t pairs = 512;
    _pairs.reserve(pairs);
    _ordered.reserve(pairs);
    _fresh.reserve(pairs);
    _ending.reserve(pairs);
    _merged.reserve(pairs);
    _firstEdge.reserve(1024);
}

std::uint64_t TriggerPairs::KeyOf(const Collider& lower, const Collider& higher) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lower.GetInstanceID())) << 32) |
           static_cast<std::uint32_t>(higher.GetInstanceID());
}

void TriggerPairs::ReserveProxy(int proxy) {
    if (static_cast<std::size_t>(proxy) >= _firstEdge.size()) {
        _firstEdge.resize(static_cast<std::size_t>(proxy) + 1, -1);
    }
}

int TriggerPairs::Begin(int proxyA, Collider& a, int proxyB, Collider& b, unsigned step) {
    int index = _freeList;
    if (index >= 0) {
        _freeList = _pairs[static_cast<std::size_t>(index)].next[0];
    } else {
        index = static_cast<int>(_pairs.size());
        _pairs.emplace_back();
    }
    const bool aLower = a.GetInstanceID() < b.GetInstanceID();
    Pair& pair = _pairs[static_cast<std::size_t>(index)];
    pair = Pair{};
    pair.a = aLower ? &a : &b;
    pair.b = aLower ? &b : &a;
    pair.key = KeyOf(*pair.a, *pair.b);
    pair.proxy[0] = proxyA;
    pair.proxy[1] = proxyB;
    pair.tested = step;
    pair.state = State::Beginning;
    Link(index, 0);
    Link(index, 1);
    _fresh.push_back(index);
    return index;
}

void TriggerPairs::Link(int pair, int side) {
    Pair& record = _pairs[static_cast<std::size_t>(pair)];
    int& first = _firstEdge[static_cast<std::size_t>(record.proxy[side])];
    const int edge = pair * 2 + side;
    record.previous[side] = -1;
    record.next[side] = first;
    if (first >= 0) {
        _pairs[static_cast<std::size_t>(first >> 1)].previous[first & 1] = edge;
    }
    first = edge;
}

void TriggerPairs::Unlink(int pair, int side) {
    Pair& record = _pairs[static_cast<std::size_t>(pair)];
    const int previous = record.previous[side];
    const int next = record.next[side];
    if (previous >= 0) {
        _pairs[static_cast<std::size_t>(previous >> 1)].next[previous & 1] = next;
    } else {
        _firstEdge[static_cast<std::size_t>(record.proxy[side])] = next;
    }
    if (next >= 0) {
        _pairs[static_cast<std::size_t>(next >> 1)].previous[next & 1] = previous;
    }
    record.previous[side] = -1;
    record.next[side] = -1;
}

void TriggerPairs::Drop(int proxy) {
    int edge = _firstEdge[static_cast<std::size_t>(proxy)];
    while (edge >= 0) {
        const int pair = edge >> 1;
        Pair& record = _pairs[static_cast<std::size_t>(pair)];
        const int next = record.next[edge & 1];
        Unlink(pair, 0);
        Unlink(pair, 1);
        // The record stays in the delivery lists, which free it when they next pass it.
        record.a = nullptr;
        record.b = nullptr;
        record.state = State::Gone;
        edge = next;
    }
}

void TriggerPairs::Free(int pair) {
    Pair& record = _pairs[static_cast<std::size_t>(pair)];
    if (record.state != State::Gone) {
        Unlink(pair, 0);
        Unlink(pair, 1);
    }
    record.a = nullptr;
    record.b = nullptr;
    record.state = State::Gone;
    record.next[0] = _freeList;
    _freeList = pair;
}

void TriggerPairs::Merge() {
    const auto byKey = [this](int x, int y) {
        return _pairs[static_cast<std::size_t>(x)].key < _pairs[static_cast<std::size_t>(y)].key;
    };
    std::sort(_fresh.begin(), _fresh.end(), byKey);
    _merged.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < _ordered.size() || j < _fresh.size()) {
        if (j == _fresh.size() || (i < _ordered.size() && !byKey(_fresh[j], _ordered[i]))) {
            const int pair = _ordered[i++];
            switch (_pairs[static_cast<std::size_t>(pair)].state) {
            case State::Gone:
                Free(pair);
                break;
            case State::Ending:
                _ending.push_back(pair);
                break;
            default:
                _merged.push_back(pair);
                break;
            }
        } else {
            _merged.push_back(_fresh[j++]);
        }
    }
    _fresh.clear();
    std::swap(_ordered, _merged);
}

void TriggerPairs::Deliver() {
    Merge();
    for (const int index : _ending) {
        const Pair& pair = _pairs[static_cast<std::size_t>(index)];
        if (BothTakePart(pair)) {
            pair.a->sceneObject()->SendOverlapEnd(*pair.b);
        }
        if (BothTakePart(pair)) {
            pair.b->sceneObject()->SendOverlapEnd(*pair.a);
        }
    }
    for (const int index : _ending) {
        Free(index);
    }
    _ending.clear();

    // No pair is made or freed while the calls run (a collider that stops taking part only
    // clears its pairs), so the list and the records stay where they are.
    for (const int index : _ordered) {
        Pair& pair = _pairs[static_cast<std::size_t>(index)];
        if (pair.state == State::Beginning) {
            pair.state = State::Staying;
            if (BothTakePart(pair)) {
                pair.a->sceneObject()->SendOverlapBegin(*pair.b);
            }
            if (BothTakePart(pair)) {
                pair.b->sceneObject()->SendOverlapBegin(*pair.a);
            }
        }
        if (BothTakePart(pair)) {
            pair.a->sceneObject()->SendOverlapStay(*pair.b);
        }
        if (BothTakePart(pair)) {
            pair.b->sceneObject()->SendOverlapStay(*pair.a);
        }
    }

    // Pairs whose colliders dropped out during the calls are gone: overlapping again later is a
    // new begin.
    std::size_t kept = 0;
    for (const int index : _ordered) {
        if (_pairs[static_cast<std::size_t>(index)].state == State::Gone) {
            Free(index);
        } else {
            _ordered[kept++] = index;
        }
    }
    _ordered.resize(kept);
}

} // namespace Engine::Internal
