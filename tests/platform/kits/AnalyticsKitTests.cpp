/*
 * Checks the analytics log by writing events to a temporary folder and reading the file back, one
 * JSON object per line. Covered are appending across two kits, switching the kit off and on, and a
 * path that cannot be written.
 */
#include "platform/kits/analytics/AnalyticsKit.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

using platform::AnalyticsKit;
using Json = nlohmann::json;

using testing_support::TempFolder;

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty list, not an error.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(AnalyticsKit, AppendsOneJsonLinePerEventWithItsFieldsAndATimestamp) {
    const TempFolder folder;
    // The test does not create the "data" folder, so the kit has to.
    const auto file = folder / "data" / "analytics.jsonl";
    {
        AnalyticsKit kit(file);
        kit.GameStarted("Level 2");
    }
    // A later run appends to what the earlier one wrote.
    AnalyticsKit kit(file);
    kit.GameFinished(false, 0, "Level 2",
                     {{"flag", true}, {"kills", 3}, {"ratio", 0.5}, {"mode", "test"}});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    const Json started = Json::parse(lines[0]);
    const Json finished = Json::parse(lines[1]);
    // Compares the raw text, because parsing would lose the order of the fields. The properties
    // below are compared as parsed JSON, where key order does not matter.
    EXPECT_EQ(lines[0].rfind(R"({"event":"gameStarted","levelName":"Level 2","timestamp":)", 0), 0u)
        << lines[0];
    EXPECT_EQ(finished["event"], "gameFinished");
    EXPECT_EQ(finished["completed"], false);
    EXPECT_EQ(finished["score"], 0);
    EXPECT_EQ(finished["levelName"], "Level 2");
    EXPECT_EQ(finished["properties"],
              Json::parse(R"({"flag":true,"kills":3,"mode":"test","ratio":0.5})"));

    // UTC time with exactly three decimals and a closing Z; regex_match requires the whole text to
    // fit.
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(started["timestamp"].get<std::string>(), utc)) << lines[0];
    EXPECT_TRUE(std::regex_match(finished["timestamp"].get<std::string>(), utc)) << lines[1];
}

TEST(AnalyticsKit, SwitchedOffItTouchesNoFile) {
    const TempFolder folder;
    const auto file = folder / "analytics.jsonl";

    AnalyticsKit withoutFile;
    // Without a file there is nowhere to write, so switching on has no effect.
    withoutFile.SetEnabled(true);
    EXPECT_FALSE(withoutFile.Enabled());
    withoutFile.GameStarted("Level 1");

    AnalyticsKit kit(file);
    kit.SetEnabled(false);
    kit.GameStarted("Level 1");
    kit.GameFinished(true, 0, "Level 1", {});
    EXPECT_FALSE(std::filesystem::exists(file));

    kit.SetEnabled(true);
    kit.GameStarted("Level 1");
    // One line only: events sent while the kit was off are dropped, not saved up for later.
    EXPECT_EQ(ReadLines(file).size(), 1u);
}

TEST(AnalyticsKit, AFileThatCannotBeWrittenIsReportedOnceAndNeverThrows) {
    const TempFolder folder;
    const auto blocker = folder / "not-a-folder";
    // The temporary stream closes at the end of this statement, so a plain file now stands where
    // the kit needs a folder.
    std::ofstream(blocker) << "a plain file where the data folder should be";
    const testing_support::LogCapture log;

    AnalyticsKit kit(blocker / "analytics.jsonl");
    EXPECT_NO_THROW(kit.GameStarted("Level 1"));
    EXPECT_NO_THROW(kit.GameFinished(true, 0, "Level 1", {}));

    // Two events failed but only one error is logged.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("analytics.jsonl"), std::string::npos) << log.Errors()[0];
}

}  // namespace
