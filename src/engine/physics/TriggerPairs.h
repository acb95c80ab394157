#pragma once

// Engine-internal: the overlapping trigger pairs of the physics world, kept from step to step.

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;

namespace Internal {

// The pairs of colliders that overlap, each linked into a list per collider (so that a
// collider's pairs are found, re-tested or ended without looking at any other pair), and kept in
// one list ordered by the colliders' instance ids (the order of delivery). Colliders are named
// by their index in the physics world (their "proxy"). Pair records are reused through a free
// list: a warm set of pairs allocates nothing.
class TriggerPairs {
public:
    TriggerPairs();

    enum class State : unsigned char { Beginning, Staying, Ending, Gone };

    struct Pair {
        std::uint64_t key = 0;
        // The collider with the lower instance id first. Both null once the pair is gone
        // (a collider stopped taking part, during delivery too).
        Collider* a = nullptr;
        Collider* b = nullptr;
        int proxy[2] = {-1, -1};
        // Links of the per-collider lists: edge 2 * pair + side.
        int next[2] = {-1, -1};
        int previous[2] = {-1, -1};
        // The last step that tested the pair.
        unsigned tested = 0;
        State state = State::Beginning;
    };

    // Makes room for the lists of proxies up to `proxy`.
    void ReserveProxy(int proxy);

    // A pair found overlapping in step `step`; returns its index.
    int Begin(int proxyA, Collider& a, int proxyB, Collider& b, unsigned step);
    // Marks a pair that no longer overlaps: its end is delivered with this step's contacts.
    void End(int pair) { _pairs[static_cast<std::size_t>(pair)].state = State::Ending; }
    // Ends every pair of a collider that stops taking part, silently (no end call).
    void Drop(int proxy);

    Pair& operator[](int pair) { return _pairs[static_cast<std::size_t>(pair)]; }

    // Calls visit(pair, other proxy) for every pair of `proxy` that has not gone.
    template <class Visit> void ForEach(int proxy, Visit&& visit);

    // Delivers the step's contacts: first the end of every pair that stopped overlapping, then,
    // in key order, for a new pair the begin call to both objects followed by the stay call to
    // both, for a lasting one the stay call to both. A call is made only while both colliders
    // take part, re-checked before each call.
    void Deliver();

    // Pairs overlapping since the last delivery.
    int count() const { return static_cast<int>(_ordered.size()); }

private:
    static std::uint64_t KeyOf(const Collider& lower, const Collider& higher);
    void Link(int pair, int side);
    void Unlink(int pair, int side);
    void Free(int pair);
    // Takes this step's new pairs into the key order, and the ending ones out of it.
    void Merge();

    std::vector<Pair> _pairs;
    int _freeList = -1;
    // The first edge of every proxy's list (-1 for none).
    std::vector<int> _firstEdge;
    // Pairs overlapping as of the last step, by key; new pairs of this step; pairs ending.
    std::vector<int> _ordered;
    std::vector<int> _fresh;
    std::vector<int> _ending;
    std::vector<int> _merged;
};

template <class Visit> void TriggerPairs::ForEach(int proxy, Visit&& visit) {
    int edge = _firstEdge[static_cast<std::size_t>(proxy)];
    while (edge >= 0) {
        const int pair = edge >> 1;
        const int side = edge & 1;
        const Pair& record = _pairs[static_cast<std::size_t>(pair)];
        const int next = record.next[side];
        visit(pair, record.proxy[1 - side]);
        edge = next;
    }
}

} // namespace Internal
} // namespace Engine
