/*
 * Checks the order in which FindContentRoot looks for the content folder: one named on the command
 * line, then content beside the binary, then the shared folder, with the source tree as the last
 * resort. The tests fake an install in a temporary ContentFolder, where writing a catalog.json is
 * what makes a folder count as content.
 */
#include "platform/content/ContentRoot.h"


#include "support/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

using testing_support::ContentFolder;
using platform::FindContentRoot;

class ContentRootTest : public testing::Test {
protected:
    // A fake install: the binary is bin/ironroute under the temporary folder.
    std::filesystem::path Executable() const { return folder.Root() / "bin" / "ironroute"; }
    void MakeContent(const std::filesystem::path& relative) const { folder.Write((relative / "catalog.json").string(), "{}"); }

    ContentFolder folder;
};

TEST_F(ContentRootTest, CommandLineWinsOverEverythingElse) {
    MakeContent("bin/content");
    MakeContent("custom");

    EXPECT_EQ(folder.Root() / "custom", FindContentRoot(folder.Root() / "custom", Executable()));
}

TEST_F(ContentRootTest, CommandLineFolderWithoutCatalogueIsAnError) {
    MakeContent("bin/content");

    // Valid content beside the binary must not rescue a wrong command line: an explicit folder
    // either works or throws.
    EXPECT_THROW(FindContentRoot(folder.Root() / "nothing", Executable()), std::runtime_error);
}

TEST_F(ContentRootTest, ContentBesideTheBinaryComesBeforeTheSharedFolder) {
    MakeContent("share/ironroute/content");
    EXPECT_EQ(folder.Root() / "share/ironroute/content", FindContentRoot(std::nullopt, Executable()));

    // The shared folder still has its catalogue here, so the second lookup shows precedence
    // between two candidates.
    MakeContent("bin/content");
    EXPECT_EQ(folder.Root() / "bin/content", FindContentRoot(std::nullopt, Executable()));
}

// With nothing beside the binary, only the source tree's content can be found
// (a developer build); without it the error lists the places looked in.
TEST_F(ContentRootTest, FallsBackToTheSourceTreeOrSaysWhereItLooked) {
    try {
        const std::filesystem::path found = FindContentRoot(std::nullopt, Executable());
        EXPECT_TRUE(std::filesystem::exists(found / "catalog.json"));
        EXPECT_EQ("content", found.filename());
        // A path inside the temporary folder would mean that a place without a catalogue was
        // accepted.
        EXPECT_EQ(std::string::npos, found.string().find(folder.Root().string()));
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string::npos, std::string(error.what()).find((folder.Root() / "bin" / "content").string()));
    }
}

}  // namespace
