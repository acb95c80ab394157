#include "engine/physics/BoundsTree.h"

#include <algorithm>

namespace Engine::Internal {
namespace {

// How far a leaf's fat box reaches beyond the box it was given, and how many of its last moves
// it reaches ahead along the way it went.
constexpr float fatMargin = 0.1f;
constexpr float movesAhead = 2.0f;

// Component-wise, inline: these run at every level of every insertion and refit.
Vector3 Lower(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

Vector3 Upper(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

float Surface(const Vector3& min, const Vector3& max) {
    const Vector3 d = max - min;
    return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
}

bool Contains(const Vector3& outerMin, const Vector3& outerMax, const Vector3& min, const Vector3& max) {
    return outerMin.x <= min.x && outerMin.y <= min.y && outerMin.z <= min.z && max.x <= outerMax.x &&
           max.y <= outerMax.y && max.z <= outerMax.z;
}

} // namespace

int BoundsTree::Allocate() {
    if (_nodes.capacity() == 0) {
        // Room for a few hundred leaves at once: a tree in use reaches its high count bit by bit.
        _nodes.reserve(1024);
    }
    if (_freeList == none) {
        _nodes.emplace_back();
        return static_cast<int>(_nodes.size()) - 1;
    }
    const int index = _freeList;
    _freeList = At(index).parent;
    At(index) = Node{};
    return index;
}

void BoundsTree::Free(int index) {
    Node& node = At(index);
    node.parent = _freeList;
    node.child1 = none;
    node.child2 = none;
    node.height = -1;
    _freeList = index;
}

int BoundsTree::Insert(const Vector3& min, const Vector3& max, int payload) {
    const int leaf = Allocate();
    Node& node = At(leaf);
    node.min = min - Vector3(fatMargin);
    node.max = max + Vector3(fatMargin);
    node.payload = payload;
    node.height = 0;
    InsertLeaf(leaf);
    ++_leafCount;
    return leaf;
}

void BoundsTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --_leafCount;
}

void BoundsTree::Move(int leaf, const Vector3& min, const Vector3& max, const Vector3& displacement) {
    Node& node = At(leaf);
    if (Contains(node.min, node.max, min, max)) {
        return;
    }
    RemoveLeaf(leaf);
    Vector3 fatMin = min - Vector3(fatMargin);
    Vector3 fatMax = max + Vector3(fatMargin);
    const Vector3 ahead = displacement * movesAhead;
    for (int axis = 0; axis < 3; ++axis) {
        if (ahead[axis] < 0.0f) {
            fatMin[axis] += ahead[axis];
        } else {
            fatMax[axis] += ahead[axis];
        }
    }
    Node& moved = At(leaf);
    moved.min = fatMin;
    moved.max = fatMax;
    InsertLeaf(leaf);
}

void BoundsTree::InsertLeaf(int leaf) {
    if (_root == none) {
        _root = leaf;
        At(leaf).parent = none;
        return;
    }
    const Vector3 leafMin = At(leaf).min;
    const Vector3 leafMax = At(leaf).max;

    // Walk down towards the sibling that makes the cheapest tree: at each node, stopping here
    // costs a new parent around node and leaf; going down costs what the child's box would grow,
    // plus what every box above it grows anyway.
    int index = _root;
    while (!At(index).isLeaf()) {
        const Node& node = At(index);
        const float surface = Surface(node.min, node.max);
        const float combined = Surface(Lower(node.min, leafMin), Upper(node.max, leafMax));
        const float here = 2.0f * combined;
        const float inherited = 2.0f * (combined - surface);
        const auto descend = [&](int childIndex) {
            const Node& child = At(childIndex);
            const float grown = Surface(Lower(child.min, leafMin), Upper(child.max, leafMax));
            return (child.isLeaf() ? grown : grown - Surface(child.min, child.max)) + inherited;
        };
        const float cost1 = descend(node.child1);
        const float cost2 = descend(node.child2);
        if (here < cost1 && here < cost2) {
            break;
        }
        index = cost1 < cost2 ? node.child1 : node.child2;
    }

    const int sibling = index;
    const int oldParent = At(sibling).parent;
    const int newParent = Allocate();
    {
        Node& parent = At(newParent);
        const Node& siblingNode = At(sibling);
        parent.parent = oldParent;
        parent.min = Lower(siblingNode.min, leafMin);
        parent.max = Upper(siblingNode.max, leafMax);
        parent.height = siblingNode.height + 1;
        parent.child1 = sibling;
        parent.child2 = leaf;
    }
    ReplaceChild(oldParent, sibling, newParent);
    At(sibling).parent = newParent;
    At(leaf).parent = newParent;
    Refit(At(leaf).parent);
}

void BoundsTree::RemoveLeaf(int leaf) {
    if (leaf == _root) {
        _root = none;
        return;
    }
    const int parent = At(leaf).parent;
    const int grandParent = At(parent).parent;
    const int sibling = At(parent).child1 == leaf ? At(parent).child2 : At(parent).child1;
    ReplaceChild(grandParent, parent, sibling);
    At(sibling).parent = grandParent;
    Free(parent);
    Refit(grandParent);
    At(leaf).parent = none;
}

void BoundsTree::ReplaceChild(int parent, int child, int replacement) {
    if (parent == none) {
        _root = replacement;
        return;
    }
    Node& above = At(parent);
    if (above.child1 == child) {
        above.child1 = replacement;
    } else {
        above.child2 = replacement;
    }
}

void BoundsTree::Refit(int index) {
    while (index != none) {
        index = Balance(index);
        Node& node = At(index);
        const Node& child1 = At(node.child1);
        const Node& child2 = At(node.child2);
        node.height = 1 + std::max(child1.height, child2.height);
        node.min = Lower(child1.min, child2.min);
        node.max = Upper(child1.max, child2.max);
        index = node.parent;
    }
}

int BoundsTree::Balance(int a) {
    Node& nodeA = At(a);
    if (nodeA.isLeaf() || nodeA.height < 2) {
        return a;
    }
    const int b = nodeA.child1;
    const int c = nodeA.child2;
    const int balance = At(c).height - At(b).height;
    if (balance > 1) {
        // c rises to a's place; a keeps b and the lower of c's children, c keeps the higher.
        return RotateUp(a, c, /*fromSecond=*/true);
    }
    if (balance < -1) {
        return RotateUp(a, b, /*fromSecond=*/false);
    }
    return a;
}

int BoundsTree::RotateUp(int a, int up, bool fromSecond) {
    Node& nodeA = At(a);
    Node& nodeUp = At(up);
    const int f = nodeUp.child1;
    const int g = nodeUp.child2;
    // `up` takes a's place under a's parent, with a as its first child.
    nodeUp.child1 = a;
    nodeUp.parent = nodeA.parent;
    nodeA.parent = up;
    ReplaceChild(nodeUp.parent, a, up);
    // The deeper of up's children stays with it; the other goes to a, where up was.
    const bool keepF = At(f).height > At(g).height;
    const int kept = keepF ? f : g;
    const int given = keepF ? g : f;
    nodeUp.child2 = kept;
    if (fromSecond) {
        nodeA.child2 = given;
    } else {
        nodeA.child1 = given;
    }
    At(given).parent = a;
    const Node& stay = At(fromSecond ? nodeA.child1 : nodeA.child2);
    const Node& moved = At(given);
    nodeA.min = Lower(stay.min, moved.min);
    nodeA.max = Upper(stay.max, moved.max);
    nodeA.height = 1 + std::max(stay.height, moved.height);
    const Node& keptNode = At(kept);
    nodeUp.min = Lower(nodeA.min, keptNode.min);
    nodeUp.max = Upper(nodeA.max, keptNode.max);
    nodeUp.height = 1 + std::max(nodeA.height, keptNode.height);
    return up;
}

} // namespace Engine::Internal
