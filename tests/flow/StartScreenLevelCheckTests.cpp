/*
 * Validates a temporary copy of the game's content twice, with the start screen's level count as
 * authored and with one level more than the table holds, and expects exactly one issue for the
 * second.
 */
#include "app/GameTypeRegistry.h"

#include "platform/content/ContentJson.h"
#include "platform/content/ContentLibrary.h"

#include "support/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The game's own pack with the start screen's level count set to `levelCount`.
std::vector<platform::ContentIssue> ValidateWithLevelCount(int levelCount) {
    app::RegisterAllTypes();
    testing_support::ContentFolder folder;
    std::filesystem::copy(IRONROUTE_SOURCE_CONTENT_DIR, folder.Root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const auto first = folder.Root() / "scenes/first.json";
    // Parsing and writing the text out again gives it uniform spacing, which the exact search
    // below depends on.
    std::string text = platform::Json::parse(std::ifstream(first)).dump(2);
    const std::string authored = "\"_levelCount\": 6";
    const auto at = text.find(authored);
    // The fatal assertions need a function returning void. If the text were missing, replace would
    // throw because of the position.
    EXPECT_NE(at, std::string::npos);
    text.replace(at, authored.size(), "\"_levelCount\": " + std::to_string(levelCount));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // library reads it.
    std::ofstream(first) << text;
    platform::ContentLibrary library(folder.Root());
    return library.ValidateAll();
}

TEST(StartScreenLevelCheck, AStartScreenOfferingMoreLevelsThanTheTableIsReported) {
    EXPECT_TRUE(ValidateWithLevelCount(6).empty());
    const std::vector<platform::ContentIssue> issues = ValidateWithLevelCount(7);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].file, "scenes/first.json");
    EXPECT_NE(issues[0].pointer.find("/_levelCount"), std::string::npos) << issues[0].pointer;
    EXPECT_EQ(issues[0].message,
              "the start screen offers 7 levels but the level table configs/loading.json has no \"Level 7\"");
}

}  // namespace
