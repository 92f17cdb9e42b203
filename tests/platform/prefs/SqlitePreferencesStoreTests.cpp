#include "platform/prefs/SqlitePreferencesStore.h"

#include "platform/prefs/PreferencesError.h"

#include "support/TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::PreferencesError;
using platform::SqlitePreferencesStore;
using Entries = std::vector<std::pair<std::string, std::string>>;

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every "<name>.corrupt-..." main file in the folder (companions excluded).
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder,
                                              const std::string& name) {
    const std::regex pattern(std::regex_replace(name, std::regex(R"(\.)"), R"(\.)") +
                             R"(\.corrupt-\d{8}-\d{6}(\.\d+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), pattern)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SqlitePreferencesStore, ReopenKeepsFlushedValuesInCreatedFolders) {
    const testing_support::TempFolder folder;
    const auto file = folder / "save" / "nested" / "prefs.sqlite3";
    {
        const auto store = SqlitePreferencesStore::Open(file);
        store->Set("CurrentLevel", "3");
        store->Set("hp", "300");
        store->Flush();
        store->Set("hp", "350");
        store->Flush();
    }
    const auto reopened = SqlitePreferencesStore::Open(file);
    EXPECT_EQ(reopened->All(), (Entries{{"CurrentLevel", "3"}, {"hp", "350"}}));
}

TEST(SqlitePreferencesStore, ClosingFlushesWhatIsPending) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    SqlitePreferencesStore::Open(file)->Set("MoneyPull", "40");
    EXPECT_EQ(SqlitePreferencesStore::Open(file)->Get("MoneyPull", "0"), "40");
}

TEST(SqlitePreferencesStore, FlushedWriteSurvivesKillingTheProcess) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(ready[0]);
        try {
            const auto store = SqlitePreferencesStore::Open(file);
            store->Set("CounterLevel", "5");
            store->Flush();
            const char signal = 'f';
            if (write(ready[1], &signal, 1) != 1) {
                _exit(2);
            }
            for (;;) {
                pause();  // held open, as a running game would be, until killed
            }
        } catch (...) {
            _exit(3);
        }
    }

    close(ready[1]);
    char signal = 0;
    const ssize_t got = read(ready[0], &signal, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child died before it flushed; exit status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(SqlitePreferencesStore::Open(file)->Get("CounterLevel", "0"), "5");
}

struct UnreadableFile {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
};

void WriteGarbage(const std::filesystem::path& file) {
    WriteFile(file, std::string(4096, '\x5A') + "not a database");
}

// A real store whose header survives but some of whose pages were overwritten.
void DamagePages(const std::filesystem::path& file) {
    {
        const auto store = SqlitePreferencesStore::Open(file);
        for (int index = 0; index < 200; ++index) {
            store->Set("HealthStat" + std::to_string(index), std::string(500, 'v'));
        }
    }
    std::fstream data(file, std::ios::binary | std::ios::in | std::ios::out);
    data.seekp(3 * 4096);
    data << std::string(3 * 4096, '\xEE');
}

class SqlitePreferencesStoreUnreadable : public testing::TestWithParam<UnreadableFile> {};

TEST_P(SqlitePreferencesStoreUnreadable, FileIsMovedAsideWithCompanionsAndAFreshStoreStarts) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    GetParam().make(file);
    const std::string original = ReadFile(file);
    WriteFile(folder / "prefs.sqlite3-wal", "old log");
    const testing_support::LogCapture log;

    const auto store = SqlitePreferencesStore::Open(file);

    const auto aside = AsideFiles(folder.Path(), "prefs.sqlite3");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "old log");
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line, not SQLite's whole report: " << errors[0];
    EXPECT_NE(errors[0].find("'" + file.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'" + aside[0].string() + "'"), std::string::npos) << errors[0];

    EXPECT_TRUE(store->All().empty());
    store->Set("hp", "300");
    store->Flush();
    EXPECT_EQ(SqlitePreferencesStore::Open(file)->Get("hp", "0"), "300");
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferencesStoreUnreadable,
                         testing::Values(UnreadableFile{"Garbage", WriteGarbage},
                                         UnreadableFile{"DamagedPages", DamagePages}),
                         [](const testing::TestParamInfo<UnreadableFile>& info) {
                             return info.param.name;
                         });

TEST(SqlitePreferencesStore, FileSetAsideEarlierIsNeverOverwritten) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const testing_support::LogCapture log;
    WriteFile(file, "first garbage, long enough to be taken for a database header...........");
    SqlitePreferencesStore::Open(file).reset();
    std::filesystem::remove(file);
    WriteFile(file, "second garbage, long enough to be taken for a database header..........");
    SqlitePreferencesStore::Open(file).reset();

    std::vector<std::string> contents;
    for (const auto& aside : AsideFiles(folder.Path(), "prefs.sqlite3")) {
        contents.push_back(ReadFile(aside));
    }
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].substr(0, 5), "first");
    EXPECT_EQ(contents[1].substr(0, 6), "second");
}

TEST(SqlitePreferencesStore, UnusableLocationThrowsNamingTheFile) {
    const testing_support::TempFolder folder;
    WriteFile(folder / "plain-file", "x");
    std::filesystem::create_directory(folder / "a-folder");
    const std::vector<std::filesystem::path> unusable{
        folder / "plain-file" / "prefs.sqlite3",  // parent is not a folder
        folder / "a-folder",                      // the file is a folder
    };
    for (const auto& file : unusable) {
        try {
            SqlitePreferencesStore::Open(file);
            ADD_FAILURE() << "opened " << file;
        } catch (const PreferencesError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
    }
    EXPECT_TRUE(AsideFiles(folder.Path(), "a-folder").empty());
    try {
        SqlitePreferencesStore::Open(folder / "a-folder");
    } catch (const PreferencesError& error) {
        EXPECT_NE(std::string(error.what()).find("is a folder"), std::string::npos) << error.what();
    }
}

// Everything in a folder, to show that an inspection left it as it was.
std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SqlitePreferencesStore, ReadOnlyInspectionChangesNothingOnDisk) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    SqlitePreferencesStore::Open(file)->Set("CurrentLevel", "2");  // flushed and closed
    const std::vector<std::string> before = FolderListing(folder.Path());
    {
        const auto store = SqlitePreferencesStore::OpenReadOnly(file);
        EXPECT_EQ(store->All(), (Entries{{"CurrentLevel", "2"}}));
        EXPECT_THROW(store->Set("CurrentLevel", "3"), PreferencesError);
    }
    EXPECT_EQ(FolderListing(folder.Path()), before);

    // Missing: an error, and no folder or file made for it.
    EXPECT_THROW(SqlitePreferencesStore::OpenReadOnly(folder / "new" / "prefs.sqlite3"), PreferencesError);
    EXPECT_FALSE(std::filesystem::exists(folder / "new"));

    // Damaged: an error of one line, and the file stays where it is.
    DamagePages(folder / "damaged.sqlite3");
    const std::vector<std::string> damaged = FolderListing(folder.Path());
    try {
        SqlitePreferencesStore::OpenReadOnly(folder / "damaged.sqlite3");
        ADD_FAILURE() << "read a damaged store";
    } catch (const PreferencesError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    }
    EXPECT_EQ(FolderListing(folder.Path()), damaged);
}

TEST(SqlitePreferencesStore, FlushThatCannotWriteThrowsAndKeepsValuesForTheNextFlush) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const auto store = SqlitePreferencesStore::Open(file);
    store->Set("MoneyCounter", "10");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        store->Flush();
        ADD_FAILURE() << "flushed while another connection held the write lock";
    } catch (const PreferencesError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("locked"), std::string::npos) << message;
    }
    EXPECT_EQ(store->Get("MoneyCounter", "0"), "10");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store->Flush();
    EXPECT_EQ(SqlitePreferencesStore::Open(file)->Get("MoneyCounter", "0"), "10");
}

}  // namespace
