#pragma once

// Engine-internal: the physics world's broad phase.

#include "engine/math/Vector.h"

#include <iterator>
#include <vector>

namespace Engine::Internal {

// A balanced tree of axis-aligned boxes, so that the boxes touching a query box are found
// without visiting every box. Each leaf stores a box somewhat larger than the one it was given
// (its "fat" box), so that small moves need no change to the tree; each inner node holds the box
// around its two children. A new leaf goes where it grows the tree's surface least, and
// rotations keep the two sides of every node within one level of each other, so queries,
// insertion and removal cost about the tree's depth (log n). Nodes live in one array and are
// reused through a free list: once the tree has held its largest count it allocates nothing.
//
// Leaves are named by the index Insert returns, which stays valid until the leaf is removed.
class BoundsTree {
public:
    static constexpr int none = -1;

    // Adds a leaf carrying `payload` for the box min-max; returns its index.
    int Insert(const Vector3& min, const Vector3& max, int payload);
    void Remove(int leaf);
    // Gives the leaf a new box. The tree changes only when the box leaves the leaf's fat box;
    // the new fat box then reaches further along `displacement` (the last move), so that a
    // steadily moving shape is re-inserted only every few moves.
    void Move(int leaf, const Vector3& min, const Vector3& max, const Vector3& displacement);

    // Calls visit(payload) for every leaf whose fat box touches min-max, until visit returns
    // false. The tree must not change during the walk.
    template <class Visit> void Query(const Vector3& min, const Vector3& max, Visit&& visit) const;

    bool empty() const { return _root == none; }
    int leafCount() const { return _leafCount; }
    // The levels below the root (0 for a single leaf, -1 when empty).
    int height() const { return _root == none ? -1 : _nodes[static_cast<std::size_t>(_root)].height; }

private:
    struct Node {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        int parent = none;
        // none for a leaf; inner nodes always have both children.
        int child1 = none;
        int child2 = none;
        int payload = none;
        // 0 for a leaf; free nodes keep -1 and chain through `parent`.
        int height = 0;

        bool isLeaf() const { return child1 == none; }
    };

    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    // Restores the balance at `node` by a rotation when one side is two levels deeper; returns
    // the node that now stands in its place.
    int Balance(int node);
    // Lifts `up`, a child of `a`, into a's place (the second child when fromSecond).
    int RotateUp(int a, int up, bool fromSecond);
    // Puts `replacement` where `child` hangs under `parent` (at the root for none).
    void ReplaceChild(int parent, int child, int replacement);
    // Recomputes boxes and heights from `node` up to the root, balancing on the way.
    void Refit(int node);
    Node& At(int index) { return _nodes[static_cast<std::size_t>(index)]; }

    std::vector<Node> _nodes;
    int _root = none;
    int _freeList = none;
    int _leafCount = 0;
};

template <class Visit> void BoundsTree::Query(const Vector3& min, const Vector3& max, Visit&& visit) const {
    if (_root == none) {
        return;
    }
    // A balanced tree of 2^31 leaves is under 45 levels deep; a walk keeps at most one entry per
    // level beside the current path.
    int stack[128];
    int count = 0;
    stack[count++] = _root;
    while (count > 0) {
        const Node& node = _nodes[static_cast<std::size_t>(stack[--count])];
        if (node.min.x > max.x || node.max.x < min.x || node.min.y > max.y || node.max.y < min.y ||
            node.min.z > max.z || node.max.z < min.z) {
            continue;
        }
        if (node.isLeaf()) {
            if (!visit(node.payload)) {
                return;
            }
        } else if (count + 2 <= static_cast<int>(std::size(stack))) {
            stack[count++] = node.child1;
            stack[count++] = node.child2;
        }
    }
}

} // namespace Engine::Internal
