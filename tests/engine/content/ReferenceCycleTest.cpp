/*
 * Loads small groups of assets and templates that refer to each other in circles, and checks that
 * each group succeeds or fails as a unit. The files are written into a ScratchContent root from
 * JSON fragments, then loaded through Resources. Link records the order of its OnAfterLoad calls
 * and the value it saw in its neighbour, while the static alive counts of Link and Probe show
 * whether a failed load left objects behind. Those statics outlast a single load, so tests clear
 * the list or compare against counts taken beforehand.
 */
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ContentTest::Link;
using ContentTest::Probe;
using Strings = std::vector<std::string>;
using Files = std::vector<std::pair<std::string, std::string>>;

// Wraps a comma-separated list of JSON members, given without braces, into an asset file. For
// example, the fragment "value": 5 becomes {"type": "ContentLink", "fields": {"value": 5}}.
std::string LinkFile(const std::string& fields) {
    return R"({"type": "ContentLink", "fields": {)" + fields + "}}";
}

// Builds a template file whose root object carries a single ContentProbe. As in LinkFile, the
// fields come without their outer braces.
std::string ProbeTemplate(const std::string& name, const std::string& fields) {
    return R"({"object": {"name": ")" + name + R"(", "components": [{"type": "ContentProbe", "fields": {)" +
           fields + "}}]}}";
}

// A failure is recorded with its message but does not stop the test, so null can come back;
// callers assert on it where the load itself is under test.
Link* LoadLink(const std::string& path) {
    std::string error;
    Link* link = Engine::Resources::Load<Link>(path, &error);
    EXPECT_NE(link, nullptr) << error;
    return link;
}

// Each asset's `value` is read after its references, so an OnAfterLoad that ran before the whole
// group was read would see 0 for the asset it names.
TEST(ContentCycles, AssetsThatNameEachOtherLoadAsOneGroupAndGetOnAfterLoadOnceItIsAllRead) {
    ContentTest::ScratchContent scratch("cycles");
    scratch.Write("data/pair/A.json", LinkFile(R"("next": {"asset": "data/pair/B"}, "value": 1)"));
    scratch.Write("data/pair/B.json", LinkFile(R"("next": {"asset": "data/pair/A"}, "value": 2)"));
    scratch.Write(
        "data/ring/One.json",
        LinkFile(R"("next": {"asset": "data/ring/Two"}, "others": [{"asset": "data/Leaf"}], "value": 10)"));
    scratch.Write("data/ring/Two.json", LinkFile(R"("next": {"asset": "data/ring/Three"}, "value": 20)"));
    scratch.Write("data/ring/Three.json", LinkFile(R"("next": {"asset": "data/ring/One"}, "value": 30)"));
    scratch.Write("data/Leaf.json", LinkFile(R"("value": 5)"));
    scratch.Write("data/Self.json", LinkFile(R"("next": {"asset": "data/Self"}, "value": 7)"));
    ContentTest::ErrorLog log;

    Link::afterLoads.clear();
    Link* a = LoadLink("data/pair/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Link::afterLoads, (Strings{"A", "B"}));
    // B came in with A's group, so this is served from the cache; the count of 1 checked below
    // would otherwise be off.
    Link* b = LoadLink("data/pair/B");
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, a);
    // A names B, whose value is 2. Seeing 2 and not 0 means B had been read to its end before A's
    // OnAfterLoad ran.
    EXPECT_EQ(a->nextValueAfterLoad, 2);
    EXPECT_EQ(b->nextValueAfterLoad, 1);
    std::vector<Link*> pair;
    ASSERT_TRUE(Engine::Resources::LoadAll("data/pair", pair));
    EXPECT_EQ(pair, (std::vector<Link*>{a, b}));
    EXPECT_EQ(a->afterLoadCalls, 1);
    EXPECT_EQ(b->afterLoadCalls, 1);

    // Entered in the middle of the ring: what the ring refers to comes first, then the ring in
    // path order, whichever member was asked for.
    Link::afterLoads.clear();
    Link* two = LoadLink("data/ring/Two");
    ASSERT_NE(two, nullptr);
    // Path order is alphabetical, which puts Three ahead of Two. Leaf is outside the ring but
    // needed by One, so it is finished first.
    EXPECT_EQ(Link::afterLoads, (Strings{"Leaf", "One", "Three", "Two"}));
    Link* one = LoadLink("data/ring/One");
    Link* three = LoadLink("data/ring/Three");
    EXPECT_EQ(one->next, two);
    EXPECT_EQ(two->next, three);
    EXPECT_EQ(three->next, one);
    EXPECT_EQ(one->others, (std::vector<Link*>{LoadLink("data/Leaf")}));
    EXPECT_EQ(one->nextValueAfterLoad, 20);
    EXPECT_EQ(two->nextValueAfterLoad, 30);
    EXPECT_EQ(three->nextValueAfterLoad, 10);

    Link::afterLoads.clear();
    Link* self = LoadLink("data/Self");
    ASSERT_NE(self, nullptr);
    // A group of one: the reference has to resolve to the object that is still being read.
    EXPECT_EQ(self->next, self);
    EXPECT_EQ(self->nextValueAfterLoad, 7);
    EXPECT_EQ(Link::afterLoads, (Strings{"Self"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(ContentCycles, AssetsAndTemplatesThatNameEachOtherLoadAsOneGroup) {
    ContentTest::ScratchContent scratch("templatecycles");
    scratch.Write("data/Holder.json", LinkFile(R"("template": {"template": "templates/Holder"}, "value": 3)"));
    scratch.Write("templates/Holder.json", ProbeTemplate("Holder", R"("_anyAsset": {"asset": "data/Holder"})"));
    scratch.Write("templates/PingA.json", ProbeTemplate("PingA", R"("_template": {"template": "templates/PingB"})"));
    scratch.Write("templates/PingB.json", ProbeTemplate("PingB", R"("_template": {"template": "templates/PingA"})"));
    ContentTest::ErrorLog log;

    Link::afterLoads.clear();
    // The circle is entered from the template here, and the asset is then fetched by its own path
    // to show that both sides were kept.
    Probe* holder = Engine::Resources::Load<Probe>("templates/Holder");
    ASSERT_NE(holder, nullptr);
    Link* asset = LoadLink("data/Holder");
    EXPECT_EQ(holder->anyAsset, asset);
    EXPECT_EQ(asset->templateObject, holder->sceneObject());
    // Only the asset adds to this list, so the single entry is the Link named Holder and not the
    // template of the same name.
    EXPECT_EQ(Link::afterLoads, (Strings{"Holder"}));

    // A reference to a template is to its template, which exists before its fields are read.
    Probe* ping = Engine::Resources::Load<Probe>("templates/PingA");
    Probe* pong = Engine::Resources::Load<Probe>("templates/PingB");
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(pong, nullptr);
    EXPECT_EQ(ping->templateObject, pong->sceneObject());
    EXPECT_EQ(pong->templateObject, ping->sceneObject());
    EXPECT_TRUE(log.lines().empty());
}

// One failing group and its repair: write the files, load the given path, expect the message as
// the sole error line, then write the fixes and load the same path again.
struct BrokenGroup {
    const char* kind;
    Files files;
    std::string load;
    std::string message;
    Files fixes;
    Strings afterLoads; // once fixed
    int templates;        // template probes of the fixed group
    // Names whose OnAfterLoad had already run when another one threw; it stays empty when the
    // failure comes while fields are being read.
    Strings failedAfterLoads = {};
};

TEST(ContentCycles, AFailureAnywhereInAGroupTakesTheWholeGroupDownAndAFixedLoadWorks) {
    ContentTest::ScratchContent scratch("brokencycles");
    // A message follows the chain of references down to the fault. In the first row A is read up
    // to "next", which starts B; B's own "next" leads back to A, already under way, and then its
    // "value" is a string. The text therefore names A.json, the field next, B.json and the field
    // value. In the last row reading has finished, so only the file whose OnAfterLoad threw is
    // named.
    const std::vector<BrokenGroup> table = {
        {"the member read last fails",
         {{"data/a/A.json", LinkFile(R"("next": {"asset": "data/a/B"}, "value": 1)")},
          {"data/a/B.json", LinkFile(R"("next": {"asset": "data/a/A"}, "value": "two")")}},
         "data/a/A",
         "content/data/a/A.json: ContentLink.next: content/data/a/B.json: ContentLink.value: expected an "
         "integer",
         {{"data/a/B.json", LinkFile(R"("next": {"asset": "data/a/A"}, "value": 2)")}},
         {"A", "B"},
         0},
        {"the member read first fails after the other was all read",
         {{"data/b/A.json", LinkFile(R"("next": {"asset": "data/b/B"}, "value": "one")")},
          {"data/b/B.json", LinkFile(R"("next": {"asset": "data/b/A"}, "value": 2)")}},
         "data/b/A",
         "content/data/b/A.json: ContentLink.value: expected an integer",
         {{"data/b/A.json", LinkFile(R"("next": {"asset": "data/b/B"}, "value": 1)")}},
         {"A", "B"},
         0},
        {"a member of a ring names a missing file",
         {{"data/c/One.json", LinkFile(R"("next": {"asset": "data/c/Two"}, "value": 1)")},
          {"data/c/Two.json", LinkFile(R"("next": {"asset": "data/c/Three"}, "value": 2)")},
          {"data/c/Three.json",
           LinkFile(
               R"("next": {"asset": "data/c/One"}, "others": [{"asset": "data/c/Missing"}], "value": 3)")}},
         "data/c/One",
         "content/data/c/One.json: ContentLink.next: content/data/c/Two.json: ContentLink.next: "
         "content/data/c/Three.json: ContentLink.others[0]: content/data/c/Missing.json: cannot open the "
         "file",
         {{"data/c/Missing.json", LinkFile(R"("value": 4)")}},
         {"Missing", "One", "Three", "Two"},
         0},
        {"a template of the group was all read",
         {{"data/d/A.json", LinkFile(R"("template": {"template": "templates/d/P"}, "value": "one")")},
          {"templates/d/P.json", ProbeTemplate("P", R"("_anyAsset": {"asset": "data/d/A"})")}},
         "data/d/A",
         "content/data/d/A.json: ContentLink.value: expected an integer",
         {{"data/d/A.json", LinkFile(R"("template": {"template": "templates/d/P"}, "value": 1)")}},
         {"A"},
         1},
        {"an OnAfterLoad throws",
         {{"data/e/A.json", LinkFile(R"("next": {"asset": "data/e/B"}, "value": 1)")},
          {"data/e/B.json", LinkFile(R"("next": {"asset": "data/e/A"}, "value": -2)")}},
         "data/e/A",
         "content/data/e/B.json: cannot be loaded: negative value",
         {{"data/e/B.json", LinkFile(R"("next": {"asset": "data/e/A"}, "value": 2)")}},
         {"A", "B"},
         0,
         {"A"}},
    };

    for (const BrokenGroup& row : table) {
        SCOPED_TRACE(row.kind);
        for (const auto& [path, text] : row.files) {
            scratch.Write(path, text);
        }
        // Repaired groups of earlier rows stay loaded, so the counts are compared with these
        // starting values and not with zero.
        const int linksAlive = Link::alive;
        const int probesAlive = Probe::alive;
        Link::afterLoads.clear();
        {
            // The log lives only for the failing load, and comparing the whole list also proves
            // that the group reports its failure once, not once per member.
            ContentTest::ErrorLog log;
            EXPECT_EQ(Engine::Resources::Load<Link>(row.load), nullptr);
            EXPECT_EQ(log.lines(), Strings{row.message});
        }
        // Nothing of the group is left, and no OnAfterLoad ran on any of it (but those before
        // the one that threw).
        EXPECT_EQ(Link::alive, linksAlive);
        EXPECT_EQ(Probe::alive, probesAlive);
        EXPECT_EQ(Link::afterLoads, row.failedAfterLoads);
        Link::afterLoads.clear();

        // So the fixed files load afresh, each member once.
        for (const auto& [path, text] : row.fixes) {
            scratch.Write(path, text);
        }
        Link* loaded = LoadLink(row.load);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Link::afterLoads, row.afterLoads);
        // Each Link of the repaired group appears once in the expected list, so its length is also
        // the number of new objects: 4 for the ring with the once missing file.
        EXPECT_EQ(Link::alive, linksAlive + static_cast<int>(row.afterLoads.size()));
        EXPECT_EQ(Probe::alive, probesAlive + row.templates);
        // The row that pairs an asset with a template has no next, and the other rows have no
        // template, so each check runs only where it applies.
        if (loaded->next != nullptr) {
            EXPECT_EQ(loaded->next->afterLoadCalls, 1);
        }
        if (loaded->templateObject != nullptr) {
            EXPECT_EQ(loaded->templateObject->GetComponent<Probe>()->anyAsset, loaded);
        }
    }
}

} // namespace
