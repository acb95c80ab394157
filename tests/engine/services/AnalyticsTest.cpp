/*
 * Sends analytics events through the static Engine::Analytics calls and reads them back from
 * analytics.jsonl in a temporary data folder. The services are process-wide state, so the fixture
 * shuts them down around a test, and a test can do so midway to play a new launch. What survives
 * that shutdown must have come from the data folder.
 */
#include "support/ServicesTestSupport.h"

#include "engine/services/Analytics.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using Engine::AnalyticsParameter;
using Testing::TemporaryDataFolder;

// Parses line by line; parse throws on incomplete JSON, so a broken record fails the test. A
// newline at the end of the file adds no empty entry.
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
    // This body runs once folder exists, and the destructor's before folder goes, so both
    // shutdowns find the temporary folder in place.
    AnalyticsTest() { Engine::Services::ShutDown(); }
    ~AnalyticsTest() override { Engine::Services::ShutDown(); }
    TemporaryDataFolder folder;
};

TEST_F(AnalyticsTest, TheLocalServiceAppendsOneJsonLinePerEvent) {
    const AnalyticsParameter first[] = {{"Distance", std::int64_t{412}}, {"Time", 31.5}};
    // 0.0 / 0.0 is NaN, which JSON cannot hold as a number, so null is expected back. An unescaped
    // newline in the name would split the event over two lines.
    const AnalyticsParameter second[] = {{"Name", std::string("a \"quoted\"\nline")}, {"Bad", 0.0 / 0.0}};
    Engine::Analytics::SendEvent("Finished_Game", first);
    Engine::Analytics::SendEvent("Other", second);

    const auto lines = Lines(folder);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Finished_Game");
    EXPECT_EQ(lines[0]["parameters"]["Distance"], 412);
    EXPECT_EQ(lines[0]["parameters"]["Time"], 31.5);
    // The time is that of the run, so only its length of 20 characters is compared.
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
    // One line, not two: the event sent while analytics was off was dropped, not kept for later.
    EXPECT_EQ(Lines(folder).size(), 1u);
}

TEST_F(AnalyticsTest, AnUnwritableLogIsOneLineWhileItLasts) {
    // A folder where the log file should be makes every append fail.
    std::filesystem::create_directory(folder.path() / "analytics.jsonl");
    const AnalyticsParameter parameters[] = {{"Distance", std::int64_t{1}}};
    Testing::LogCapture log;
    Engine::Analytics::SendEvent("Finished_Game", parameters);
    Engine::Analytics::SendEvent("Finished_Game", parameters);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
