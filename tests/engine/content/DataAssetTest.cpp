/*
 * Checks how data assets come out of the content root, both by folder and by path, and how a
 * request that cannot be met is refused. Each test points the root at the shared fixtures first,
 * since the paths are resolved against it. Results of separate loads are compared as pointers, so
 * one asset must stay one object however it is reached.
 */
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ContentTest::Curve;
using ContentTest::Table;

TEST(ContentDataAssets, LoadAllReadsEveryAssetOfTheTypeOnceWithItsDerivedData) {
    Engine::Resources::SetContentRoot(ContentTest::FixtureRoot());
    std::vector<Curve*> curves;
    ASSERT_TRUE(Engine::Resources::LoadAll("data/curves", curves));
    // Subfolders included, sorted by path; the table, the template and the text file are not curves.
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0]->name, "Flat");
    EXPECT_EQ(curves[1]->name, "Gentle");
    EXPECT_EQ(curves[2]->name, "Cliff");
    // Curve::Fields visits only the points, so a total other than zero can come only from the sum
    // made in OnAfterLoad.
    EXPECT_EQ(curves[0]->total, 0.0f);
    EXPECT_EQ(curves[1]->total, 3.0f);
    EXPECT_EQ(curves[2]->total, 30.0f);

    std::vector<Curve*> again;
    ASSERT_TRUE(Engine::Resources::LoadAll("data/curves/", again));
    EXPECT_EQ(again, curves);
    EXPECT_EQ(Engine::Resources::Load<Curve>("data/curves/Gentle"), curves[1]);
    // The detour through "steep" and the ".json" ending must lead to the same cache entry as the
    // plain path.
    EXPECT_EQ(Engine::Resources::Load<Curve>("data/curves/./steep/../Gentle.json"), curves[1]);
    for (const Curve* curve : curves) {
        EXPECT_EQ(curve->afterLoadCalls, 1) << curve->name;
    }

    // An asset's references to other assets are the cached assets themselves.
    std::vector<Table*> tables;
    ASSERT_TRUE(Engine::Resources::LoadAll("data", tables));
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->rows, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tables[0]->curve, curves[2]);
    EXPECT_EQ(Engine::Resources::PathOf(*tables[0]), "data/curves/Lookup.json");
}

TEST(ContentDataAssets, AskingForTheWrongTypeOrFolderFailsWithALine) {
    Engine::Resources::SetContentRoot(ContentTest::FixtureRoot());
    ContentTest::ErrorLog log;
    std::string error;
    EXPECT_EQ(Engine::Resources::Load<Table>("data/curves/Gentle", &error), nullptr);
    EXPECT_EQ(error, "\"data/curves/Gentle\" is a ContentCurve asset, not the type asked for");
    std::vector<Curve*> curves;
    EXPECT_FALSE(Engine::Resources::LoadAll("data/nothing", curves, &error));
    EXPECT_EQ(error, "fixtures/data/nothing: no such folder");
    EXPECT_FALSE(Engine::Resources::LoadAll("/etc", curves, &error));
    EXPECT_EQ(error, "fixtures: \"/etc\" is not a path inside the content folder");
    // One line for each refused call: passing an error string does not keep the message out of the
    // log.
    EXPECT_EQ(log.lines().size(), 3u);
}

} // namespace
