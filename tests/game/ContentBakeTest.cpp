/*
 * Holds the stored content to what the baker would produce and to how the track pieces ought to
 * ride. One test only checks the committed directory, one edits a copy in a temporary directory
 * and takes it through check, load, bake and reload, and one places pieces at the origin and
 * queries them. Each test points the process-wide content root at its directory through a scoped
 * guard before it bakes or loads, since resource names resolve against that root. The last test
 * reads results from a shared info field, so the order of its queries and checks matters.
 */
#include "engine/content/ContentBaker.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/track/WaterTrack.h"
#include "game/track/WaterTrackGetInfoResult.h"
#include "paths/ArcSplinePath.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::ContentBaker::Outcome;
using Game::TrackInfo;
using Game::WaterTrack;
using Game::WaterTrackGetInfoResultType;
namespace Vec = Engine::Vec;

constexpr const char* committedContent = CHUTE_SOURCE_DIR "/content";
constexpr float kTolerance = 1e-3f;

// Makes `root` the content root while it lives.
class ContentRoot {
public:
    // The old root is saved in the initializer, before the body replaces it.
    explicit ContentRoot(const std::string& root) : _previous(Engine::Resources::contentRoot()) {
        Engine::Resources::SetContentRoot(root);
    }
    // Runs on an early return from a failed ASSERT too, so the next test does not inherit this
    // root.
    ~ContentRoot() { Engine::Resources::SetContentRoot(_previous); }

private:
    std::string _previous;
};

// Binary mode keeps the bytes as they are, which the "writes nothing" comparison needs. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ContentBake, EveryCommittedFileIsInItsBakedForm) {
    ContentRoot root(committedContent);
    int trackPieces = 0;
    for (const auto& report : Engine::ContentBaker::BakeAll(false)) {
        EXPECT_EQ(report.outcome, Outcome::Unchanged)
            << report.path << (report.outcome == Outcome::Changed ? " is stale: run chute_bake" : "") << " "
            << report.error;
        // rfind with position 0 can match only at the start of the path, so this counts files
        // under that directory.
        trackPieces += report.path.rfind("templates/track/", 0) == 0 ? 1 : 0;
    }
    // Without a minimum count the loop would pass on an empty report list.
    EXPECT_GE(trackPieces, 6) << "the track pieces are where this test expects them";
}

// A designer lengthened a piece and did not bake it: the game would run with the old segments.
TEST(ContentBake, AStalePathIsReportedUsedAsStoredAndFixedByTheBake) {
    // The process id keeps test processes running side by side out of each other's directory.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("chute-bake-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    const std::filesystem::path content = base / "content";
    std::filesystem::create_directories(content / "templates");
    std::filesystem::create_directories(content / "data/materials");
    // These two materials and the edited piece are all the temporary root holds, hence the three
    // reports expected below.
    for (const char* material : {"Water.json", "TrackWall.json"}) {
        std::filesystem::copy_file(std::string(committedContent) + "/data/materials/" + material,
                                   content / "data/materials" / material);
    }
    // ordered_json keeps the keys in file order; plain json would sort them when dumped.
    auto piece = nlohmann::ordered_json::parse(
        ReadFile(std::string(committedContent) + "/templates/track/Straight.json"));
    // A reference, so the edit below lands in piece itself. The type check guards the assumption
    // that the path is the first component.
    auto& path = piece["object"]["components"][0];
    ASSERT_EQ(path["type"], "ArcSplinePath");
    // Only the authored point moves, to z = 30; the stored distance and segments still describe 20
    // m.
    path["fields"]["_points"][1]["position"] = {0.0, 0.0, 30.0};
    const std::string stale = piece.dump(2) + "\n";
    const std::filesystem::path file = content / "templates/Long.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the baker reads it.
    std::ofstream(file, std::ios::binary) << stale;

    ContentRoot root(content.string());
    Engine::Application app;
    {
        auto reports = Engine::ContentBaker::BakeAll(false);
        ASSERT_EQ(reports.size(), 3u);
        EXPECT_EQ(reports[0].path, "data/materials/TrackWall.json");
        EXPECT_EQ(reports[0].outcome, Outcome::Unchanged) << reports[0].error;
        EXPECT_EQ(reports[1].path, "data/materials/Water.json");
        EXPECT_EQ(reports[1].outcome, Outcome::Unchanged) << reports[1].error;
        EXPECT_EQ(reports[2].path, "templates/Long.json");
        EXPECT_EQ(reports[2].outcome, Outcome::Changed) << reports[2].error;
        EXPECT_EQ(ReadFile(file), stale) << "a check writes nothing";
    }
    {
        // Loading never rebuilds: the stale 20 m segments are what the piece runs on.
        auto* loaded = Engine::Resources::Load<Paths::ArcSplinePath>("templates/Long");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->distance(), 20.0f);
        EXPECT_EQ(loaded->segments().size(), 2u);
        EXPECT_FLOAT_EQ(loaded->segments()[0].arcLength() + loaded->segments()[1].arcLength(), 20.0f);
    }

    // A writing bake also reports Changed for what it rewrites; the check after it must then find
    // nothing left to do.
    auto reports = Engine::ContentBaker::BakeAll(true);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].outcome, Outcome::Changed) << reports[2].error;
    EXPECT_EQ(Engine::ContentBaker::BakeAll(false)[2].outcome, Outcome::Unchanged);

    // The baked file, read afresh under another name, holds segments and a box for 30 m.
    std::filesystem::copy_file(file, content / "templates/Baked.json");
    auto* baked = Engine::Resources::Load<WaterTrack>("templates/Baked");
    ASSERT_NE(baked, nullptr);
    const auto* bakedPath = baked->GetComponent<Paths::ArcSplinePath>();
    EXPECT_FLOAT_EQ(bakedPath->distance(), 30.0f);
    // Rebuilding from the baked piece's own points gives the reference: stored segments must equal
    // it exactly, not just within a tolerance.
    Paths::ArcSplinePath rebuilt;
    rebuilt.SetPoints(bakedPath->pointList());
    rebuilt.Rebuild();
    EXPECT_EQ(bakedPath->segments(), rebuilt.segments());
    const auto* box = baked->GetComponent<Engine::BoxCollider>();
    EXPECT_TRUE(Vec::Equal(box->center(), {0.0f, 0.0f, 15.0f})) << box->center().z;
    // 4 m either side of the centre line and the walls' 0.25 m beyond.
    EXPECT_TRUE(Vec::Equal(box->size(), {8.5f, 2.0f, 30.0f})) << box->size().z;

    // The error_code overload keeps a failed clean-up from throwing out of the test.
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
}

struct Placed {
    WaterTrack* track = nullptr;
    TrackInfo info;
    // x is the offset across the track and y the distance along it. Every call overwrites info, so
    // read it before asking again.
    WaterTrackGetInfoResultType Ask(float x, float y, float radius) {
        return track->GetTrackInfo(Vector2(x, y), radius, info).type;
    }
};

// A failed load is recorded as a test failure and leaves track null, which Ask would dereference.
Placed Place(const char* name) {
    Placed placed;
    std::string error;
    WaterTrack* piece = Engine::Resources::Load<WaterTrack>(std::string("templates/track/") + name, &error);
    EXPECT_NE(piece, nullptr) << error;
    if (piece != nullptr) {
        placed.track = WaterTrack::Activate(piece);
        placed.track->PositionAsFirstTrack(Vector3(0.0f), Engine::Quat::Identity(), 0.0f);
    }
    return placed;
}

// The committed pieces, placed at the origin facing +z, answer track queries as authored.
TEST(ContentBake, TheCommittedTrackPiecesRideAsAuthored) {
    ContentRoot root(committedContent);
    Engine::Application app;

    auto* straightTemplate = Engine::Resources::Load<WaterTrack>("templates/track/Straight");
    ASSERT_NE(straightTemplate, nullptr);
    const auto* templatePath = straightTemplate->GetComponent<Paths::ArcSplinePath>();
    // Copied before any piece is created, so a change made during creation would show in the
    // comparison.
    const std::vector<Paths::ArcSplinePathPointSegment> stored = templatePath->segments();
    const Vector3 storedBox = straightTemplate->GetComponent<Engine::BoxCollider>()->size();
    const auto* renderer = straightTemplate->GetComponent<Engine::MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0]->shader(), Engine::Shader::Find(WaterTrack::waterShaderName));
    EXPECT_EQ(renderer->sharedMaterials()[1]->shader(), Engine::Shader::Find(WaterTrack::wallShaderName));

    Placed straight = Place("Straight");
    ASSERT_NE(straight.track, nullptr);
    // Creation neither rebuilt the path nor fitted another box than the stored one.
    EXPECT_EQ(straight.track->GetComponent<Paths::ArcSplinePath>()->segments(), stored);
    EXPECT_EQ(straight.track->GetComponent<Engine::BoxCollider>()->size(), storedBox);
    EXPECT_FLOAT_EQ(straight.track->distance(), 20.0f);
    EXPECT_EQ(straight.Ask(0.0f, 20.0f, 0.5f), WaterTrackGetInfoResultType::OnTrack);
    EXPECT_TRUE(Vec::Distance(straight.info.position, {0.0f, 0.0f, 20.0f}) < kTolerance);
    EXPECT_EQ(straight.Ask(0.0f, 20.6f, 0.5f), WaterTrackGetInfoResultType::OffFront);
    // Walls 4 m either side hold a tube of radius 0.5 that reaches into them.
    EXPECT_EQ(straight.Ask(3.9f, 10.0f, 0.5f), WaterTrackGetInfoResultType::OnTrack);
    EXPECT_TRUE(straight.info.collisionInfo.collision);
    EXPECT_NEAR(straight.info.collisionInfo.penetrationDistance, 0.4f, kTolerance);

    Placed open = Place("OpenRight");
    // The tube is off once its whole radius is past the edge at 4 m: 4.45 - 0.5 = 3.95 still
    // overlaps, 4.5 - 0.5 = 4.0 does not. The same offset on the walled left side stays on.
    EXPECT_EQ(open.Ask(4.45f, 10.0f, 0.5f), WaterTrackGetInfoResultType::OnTrack);
    EXPECT_EQ(open.Ask(4.5f, 10.0f, 0.5f), WaterTrackGetInfoResultType::OffRight);
    EXPECT_EQ(open.Ask(-4.5f, 10.0f, 0.5f), WaterTrackGetInfoResultType::OnTrack);

    Placed narrowing = Place("Narrowing");
    EXPECT_FLOAT_EQ(narrowing.track->GetWidth(0.0f), 4.0f);
    EXPECT_FLOAT_EQ(narrowing.track->GetWidth(20.0f), 3.0f);

    // Curves: 45 degrees on a 25 m radius, banked into the turn halfway, level at both ends.
    Placed left = Place("CurveLeft");
    // 45 degrees is pi/4 radians, so the arc is 25 * pi/4, about 19.635 m.
    const float length = 25.0f * 3.14159265f / 4.0f;
    EXPECT_NEAR(left.track->distance(), length, kTolerance);
    left.Ask(0.0f, length, 0.5f);
    // The arc's end lies 25 * (1 - cos 45°) = 7.3223 to the side and 25 * sin 45° = 17.6777 ahead;
    // left is negative x.
    EXPECT_TRUE(Vec::Distance(left.info.position, {-7.3223f, 0.0f, 17.6777f}) < kTolerance);
    EXPECT_NEAR(Engine::Quat::Angle(left.info.rotation, Engine::Quat::Euler(0.0f, -45.0f, 0.0f)), 0.0f, 0.1f);
    left.Ask(0.0f, length / 2.0f, 0.5f);
    // The rotated right vector has unit length, so its y is the sine of the bank: 0.1 asks for
    // nearly 6 degrees.
    EXPECT_GT((left.info.rotation * Engine::Vectors::right).y, 0.1f) << "the outer (right) edge is raised";
    Placed right = Place("CurveRight");
    right.Ask(0.0f, length, 0.5f);
    EXPECT_TRUE(Vec::Distance(right.info.position, {7.3223f, 0.0f, 17.6777f}) < kTolerance);
    right.Ask(0.0f, length / 2.0f, 0.5f);
    EXPECT_LT((right.info.rotation * Engine::Vectors::right).y, -0.1f) << "the outer (left) edge is raised";

    // The slope leaves and arrives level and runs 15 degrees down in between.
    Placed slope = Place("SlopeDown");
    slope.Ask(0.0f, slope.track->distance() / 2.0f, 0.5f);
    const Vector3 forward = slope.info.rotation * Engine::Vectors::forward;
    // For a unit forward vector, -y is the sine of the downward angle; 57.29578 turns radians into
    // degrees.
    EXPECT_NEAR(std::asin(-forward.y) * 57.29578f, 15.0f, 0.05f);
    slope.Ask(0.0f, slope.track->distance(), 0.5f);
    EXPECT_NEAR(slope.info.position.y, -3.951f, kTolerance);
    EXPECT_NEAR((slope.info.rotation * Engine::Vectors::forward).y, 0.0f, kTolerance);

    // Pieces chain end to start: the curve continues the straight.
    left.track->AttachToTrack(*straight.track);
    EXPECT_EQ(straight.Ask(0.0f, 20.0f + length, 0.5f), WaterTrackGetInfoResultType::OnTrack);
    EXPECT_TRUE(Vec::Distance(straight.info.position, {-7.3223f, 0.0f, 37.6777f}) < kTolerance);
}

} // namespace
