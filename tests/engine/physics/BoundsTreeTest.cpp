#include "engine/physics/BoundsTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Engine::Vector3;
using Engine::Internal::BoundsTree;

struct Box {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    int leaf = BoundsTree::none;
};

bool Touch(const Box& box, const Vector3& min, const Vector3& max) {
    return box.min.x <= max.x && box.max.x >= min.x && box.min.y <= max.y && box.max.y >= min.y &&
           box.min.z <= max.z && box.max.z >= min.z;
}

// Random boxes along a 1 km strip are inserted, moved, removed and put back; after every round
// each query finds every box it touches (and, the fat boxes being at most a little larger, few
// others), and the tree stays logarithmically deep.
TEST(BoundsTree, QueriesFindEveryTouchingBoxAndTheTreeStaysShallow) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> along(0.0f, 1000.0f);
    std::uniform_real_distribution<float> across(-5.0f, 5.0f);
    std::uniform_real_distribution<float> size(0.2f, 3.0f);
    std::uniform_real_distribution<float> step(-0.6f, 0.6f);
    const auto place = [&](Box& box) {
        const Vector3 centre(across(random), across(random) * 0.2f, along(random));
        const Vector3 half(size(random), size(random), size(random));
        box.min = centre - half;
        box.max = centre + half;
    };

    BoundsTree tree;
    std::vector<Box> boxes(2000);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        place(boxes[i]);
        boxes[i].leaf = tree.Insert(boxes[i].min, boxes[i].max, static_cast<int>(i));
    }
    std::vector<int> found;
    for (int round = 0; round < 20; ++round) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            Box& box = boxes[i];
            // Each box moves on two rounds out of eight, leaves on one and comes back (elsewhere)
            // four rounds later.
            const std::size_t phase = (i + static_cast<std::size_t>(round)) % 8;
            if ((phase == 0 || phase == 2) && box.leaf != BoundsTree::none) {
                const Vector3 move(step(random), 0.0f, step(random) * 4.0f);
                box.min += move;
                box.max += move;
                tree.Move(box.leaf, box.min, box.max, move);
            } else if (phase == 1 && box.leaf != BoundsTree::none) {
                tree.Remove(box.leaf);
                box.leaf = BoundsTree::none;
            } else if (phase == 5 && box.leaf == BoundsTree::none) {
                place(box);
                box.leaf = tree.Insert(box.min, box.max, static_cast<int>(i));
            }
        }
        const int live = static_cast<int>(
            std::count_if(boxes.begin(), boxes.end(), [](const Box& box) { return box.leaf != BoundsTree::none; }));
        ASSERT_EQ(tree.leafCount(), live);
        EXPECT_LE(tree.height(), static_cast<int>(2.0 * std::log2(static_cast<double>(live)) + 2.0));

        for (int q = 0; q < 50; ++q) {
            const Vector3 centre(across(random), 0.0f, along(random));
            const Vector3 min = centre - Vector3(1.5f);
            const Vector3 max = centre + Vector3(1.5f);
            found.clear();
            tree.Query(min, max, [&](int payload) {
                found.push_back(payload);
                return true;
            });
            std::sort(found.begin(), found.end());
            ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "a leaf came twice";
            int touching = 0;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (boxes[i].leaf == BoundsTree::none) {
                    continue;
                }
                const bool hit = std::binary_search(found.begin(), found.end(), static_cast<int>(i));
                if (Touch(boxes[i], min, max)) {
                    ++touching;
                    ASSERT_TRUE(hit) << "round " << round << " missed box " << i;
                }
            }
            // Fat boxes reach a little further, and a moving box's further along its way.
            EXPECT_LE(static_cast<int>(found.size()), touching * 3 + 6);
        }
    }

    // A walk stops as soon as the visitor says so.
    int visits = 0;
    tree.Query(Vector3(-100.0f), Vector3(2000.0f), [&](int) { return ++visits < 3; });
    EXPECT_EQ(visits, 3);

    for (Box& box : boxes) {
        if (box.leaf != BoundsTree::none) {
            tree.Remove(box.leaf);
        }
    }
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.height(), -1);
}

} // namespace
