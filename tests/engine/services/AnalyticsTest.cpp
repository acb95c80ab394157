/*
 * Sends events through the engine's analytics front end and reads back the analytics.jsonl they
 * leave in a temporary data folder. The fixture shuts the services down around each test, so the
 * first call inside a test starts them afresh on that folder. The tests build on the file's form,
 * one JSON object per line: they parse it back, damage its tail, make an append fail half-way and
 * put a folder in its place. Log capture shows how often a failure is reported.
 */
#include "support/ServicesTestSupport.h"

#include "engine/services/Analytics.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

using Engine::AnalyticsParameter;
using Testing::TemporaryDataFolder;

// Parses without catching, so a torn or merged line throws and fails the calling test. Callers
// rely on this as their check that the file is whole.
std::vector<nlohmann::json> Lines(const TemporaryDataFolder& folder) {
    const std::vector<std::uint8_t> bytes = folder.Read("analytics.jsonl");
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // Members are built before this body and destroyed after the destructor's body, so both
    // shutdowns run while the temporary folder exists.
    AnalyticsTest() { Engine::Services::ShutDown(); }
    ~AnalyticsTest() override { Engine::Services::ShutDown(); }
    TemporaryDataFolder folder;
};

TEST_F(AnalyticsTest, TheLocalServiceAppendsOneJsonLinePerEvent) {
    const AnalyticsParameter first[] = {{"Distance", std::int64_t{412}}, {"Time", 31.5}};
    // The quotes and the newline must be escaped to keep the event on one line. 0.0 / 0.0 is NaN,
    // which JSON cannot express, so null is expected below.
    const AnalyticsParameter second[] = {{"Name", std::string("a \"quoted\"\nline")}, {"Bad", 0.0 / 0.0}};
    Engine::Analytics::SendEvent("Finished_Game", first);
    Engine::Analytics::SendEvent("Other", second);

    const auto lines = Lines(folder);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Finished_Game");
    EXPECT_EQ(lines[0]["parameters"]["Distance"], 412);
    EXPECT_EQ(lines[0]["parameters"]["Time"], 31.5);
    // The time varies from run to run, so just its length is compared with a sample of the
    // expected form.
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2026-12-23T14:50:24Z").size());
    EXPECT_EQ(lines[1]["parameters"]["Name"], "a \"quoted\"\nline");
    EXPECT_TRUE(lines[1]["parameters"]["Bad"].is_null());
}

TEST_F(AnalyticsTest, TurningAnalyticsOffStopsSendingAndIsKeptAcrossLaunches) {
    const AnalyticsParameter parameters[] = {{"Distance", std::int64_t{1}}};
    EXPECT_TRUE(Engine::Analytics::enabled());
    Engine::Analytics::SetEnabled(false);
    Engine::Services::ShutDown(); // a new launch
    EXPECT_FALSE(Engine::Analytics::enabled());
    Engine::Analytics::SendEvent("Finished_Game", parameters);
    EXPECT_FALSE(folder.Exists("analytics.jsonl"));

    Engine::Analytics::SetEnabled(true);
    Engine::Analytics::SendEvent("Finished_Game", parameters);
    EXPECT_EQ(Lines(folder).size(), 1u);
}

// Every event stays one whole line: a line torn by a kill in the middle of an append is dropped
// before the next event goes in, and an append that fails part-way takes its part back.
TEST_F(AnalyticsTest, ATornLineIsDroppedBeforeTheNextEvent) {
    const AnalyticsParameter parameters[] = {{"Distance", std::int64_t{7}}};
    // EventLine returns the text without its line end, so the newline that marks a line as whole
    // is added here.
    const std::string whole = Engine::LocalAnalyticsService::EventLine("Finished_Game", parameters, 0) + "\n";
    const std::string longName(3000, 'x'); // a torn line longer than one read back
    const std::string torn[] = {"", "{\"na", whole + "{\"name\": \"Fin", whole + whole + "{\"" + longName};
    for (const std::string& before : torn) {
        SCOPED_TRACE(before.substr(0, 40));
        folder.Write("analytics.jsonl", before);
        Engine::Analytics::SendEvent("Finished_Game", parameters);
        const auto lines = Lines(folder); // every line parses
        // Newlines in the old text count its whole lines; the torn tail has none. For the third
        // text that is 1 kept plus 1 new, so 2; for the last, 2 + 1 = 3.
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1);
    }

    const std::vector<std::uint8_t> kept = folder.Read("analytics.jsonl");
    {
        Testing::StoppingFileSystem full;
        full.stepsAllowed = 1; // opening succeeds, the write fails half-way
        full.failOnlyOnce = true;
        full.failedWritesWriteHalf = true;
        Testing::LogCapture log;
        Engine::Analytics::SendEvent("Finished_Game", parameters);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(folder.Read("analytics.jsonl"), kept);
    Engine::Analytics::SendEvent("Finished_Game", parameters);
    // The last round above left three lines, the failed append added nothing, and this event makes
    // four.
    EXPECT_EQ(Lines(folder).size(), 4u);
}

TEST_F(AnalyticsTest, AnUnwritableLogIsOneLineWhileItLasts) {
    // A folder where the log file should be makes every append fail.
    std::filesystem::create_directory(folder.path() / "analytics.jsonl");
    const AnalyticsParameter parameters[] = {{"Distance", std::int64_t{1}}};
    Testing::LogCapture log;
    Engine::Analytics::SendEvent("Finished_Game", parameters);
    Engine::Analytics::SendEvent("Finished_Game", parameters);
    // Two appends fail but one line is logged: the second failure in a row stays silent.
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
