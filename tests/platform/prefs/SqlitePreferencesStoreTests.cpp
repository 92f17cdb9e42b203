/*
 * Runs a SQLite-backed preferences store against real files in temporary folders, often with a
 * second connection, thread or process at the same file. Tests mostly write through one store,
 * flush or close it, and open the file again, so that the values compared come from disk and not
 * from the first store's memory. Helpers read and write raw bytes, damage a store and list a
 * folder, which lets a test compare the disk before and after an open. Refusals are checked by the
 * text of the exception or the log, which has to name the file and fit on one line.
 */
#include "platform/prefs/SqlitePreferencesStore.h"

#include "platform/prefs/PreferencesError.h"

#include "support/TempFolder.h"
#include "support/WriteLockHolder.h"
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

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::PreferencesError;
using platform::SqlitePreferencesStore;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Replaces whatever the file held, since an output stream opened this way truncates. Binary mode
// keeps the bytes exactly as given, which the comparisons with ReadFile rely on.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Returns the file byte for byte. A file that cannot be opened gives an empty string, because the
// iterators then start at the end.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every "<name>.corrupt-..." main file in the folder (companions excluded).
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder,
                                              const std::string& name) {
    // The dots of the name are escaped so that they match only dots. For prefs.sqlite3 the pattern
    // takes names such as prefs.sqlite3.corrupt-12345678-123456, with an optional number such as
    // .1 after them.
    const std::regex pattern(std::regex_replace(name, std::regex(R"(\.)"), R"(\.)") +
                             R"(\.corrupt-\d{8}-\d{6}(\.\d+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // regex_match needs the whole name to fit, so the same name with -wal after it is left
        // out.
        if (std::regex_match(entry.path().filename().string(), pattern)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SqlitePreferencesStore, ReopenKeepsFlushedValuesInCreatedFolders) {
    const testing_support::TempFolder folder;
    // Neither save nor nested exists yet, so Open has to create both levels.
    const auto file = folder / "save" / "nested" / "prefs.sqlite3";
    {
        const auto store = SqlitePreferencesStore::Open(file);
        store->Set("CurrentLevel", "3");
        store->Set("hp", "300");
        store->Flush();
        // Writing a key a second time must replace its row; the list expected below has one hp
        // entry, 350, not two.
        store->Set("hp", "350");
        store->Flush();
    }
    // The block above has closed the first store, so these values can only have come from the
    // file.
    const auto reopened = SqlitePreferencesStore::Open(file);
    EXPECT_EQ(reopened->All(), (Entries{{"CurrentLevel", "3"}, {"hp", "350"}}));
}

TEST(SqlitePreferencesStore, ClosingFlushesWhatIsPending) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    // The temporary store is destroyed at the end of this statement with no Flush call, so its
    // closing has to do the saving. If it did not, the next line would get the default 0.
    SqlitePreferencesStore::Open(file)->Set("MoneyPull", "40");
    EXPECT_EQ(SqlitePreferencesStore::Open(file)->Get("MoneyPull", "0"), "40");
}

TEST(SqlitePreferencesStore, FlushedWriteSurvivesKillingTheProcess) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    // Carries one byte from the child to the parent, sent once Flush has returned. Without it the
    // parent could kill the child before anything was written.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(ready[0]);
        // Nothing may escape from the child into its copy of the test runner, so each way out ends
        // in _exit, which also skips the exit handlers and stream buffers inherited from the
        // parent.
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

    // The parent must give up its own write end before it reads. While that end is open, a child
    // that dies early would not bring end of file, and the read would block for ever.
    close(ready[1]);
    char signal = 0;
    const ssize_t got = read(ready[0], &signal, 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so no destructor runs in the child and only its Flush can have
    // saved the value. The child stays a zombie until waitpid, so its process id cannot have
    // passed to another process.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Checked after waitpid, so that a failure here leaves no child behind. A count of 0 means the
    // pipe closed without the byte.
    ASSERT_EQ(got, 1) << "the child died before it flushed; exit status " << status;
    // Being ended by a signal shows that the child was still in its waiting loop, with the store
    // open.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(SqlitePreferencesStore::Open(file)->Get("CounterLevel", "0"), "5");
}

// One way to spoil a store. The name becomes part of the test's name, where GoogleTest wants
// letters and digits, and make is called with a path at which nothing exists yet.
struct UnreadableFile {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
};

// The first bytes differ from the header that SQLite looks for, so the file cannot be read as a
// database at all. DamagePages covers the harder case, where the header is good.
void WriteGarbage(const std::filesystem::path& file) {
    WriteFile(file, std::string(4096, '\x5A') + "not a database");
}

// A real store whose header survives but some of whose pages were overwritten.
void DamagePages(const std::filesystem::path& file) {
    {
        // The block closes the store before its bytes are overwritten, so the rows have been saved
        // and no open connection can write over the damage.
        const auto store = SqlitePreferencesStore::Open(file);
        // 200 values of 500 bytes come to 100,000 bytes, so the file reaches well past the range
        // overwritten below.
        for (int index = 0; index < 200; ++index) {
            store->Set("HealthStat" + std::to_string(index), std::string(500, 'v'));
        }
    }
    // Opening for both input and output keeps the existing content; output alone would empty the
    // file.
    std::fstream data(file, std::ios::binary | std::ios::in | std::ios::out);
    // Skips 12,288 bytes and then overwrites as many, up to byte 24,575. SQLite's header fills the
    // first 100 bytes and stays intact, so the damage shows only when later pages are read.
    data.seekp(3 * 4096);
    data << std::string(3 * 4096, '\xEE');
}

class SqlitePreferencesStoreUnreadable : public testing::TestWithParam<UnreadableFile> {};

// Runs once for each entry of the suite below. Opening must keep the spoiled bytes under a new
// name, report that once, and leave a store at the old path that works.
TEST_P(SqlitePreferencesStoreUnreadable, FileIsMovedAsideWithCompanionsAndAFreshStoreStarts) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    GetParam().make(file);
    // Read after the damage and before Open, because Open puts a fresh store at this path.
    const std::string original = ReadFile(file);
    // SQLite finds a database's log by this name. Left behind, the old log would lie next to the
    // fresh store as if it belonged to it.
    WriteFile(folder / "prefs.sqlite3-wal", "old log");
    // Has to exist before Open so that it catches what Open logs.
    const testing_support::LogCapture log;

    const auto store = SqlitePreferencesStore::Open(file);

    const auto aside = AsideFiles(folder.Path(), "prefs.sqlite3");
    // An assertion that ends the test here, since the lines below index the first element. The
    // same holds for the count of errors.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "old log");
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line, not SQLite's whole report: " << errors[0];
    // The message must quote both paths, the one asked for and the one the old file now has, so
    // that a player can find the old data.
    EXPECT_NE(errors[0].find("'" + file.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'" + aside[0].string() + "'"), std::string::npos) << errors[0];

    EXPECT_TRUE(store->All().empty());
    store->Set("hp", "300");
    store->Flush();
    // Reads through a second store while the first is still open, so the value must have reached
    // the file by way of Flush.
    EXPECT_EQ(SqlitePreferencesStore::OpenReadOnly(file)->Get("hp", "0"), "300");
}

// The lambda turns each entry's name into the test's suffix, so a failure reads Garbage or
// DamagedPages instead of a bare index.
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
    // Resetting the returned pointer closes the fresh store at once, which leaves the path free to
    // be spoiled a second time.
    SqlitePreferencesStore::Open(file).reset();
    std::filesystem::remove(file);
    WriteFile(file, "second garbage, long enough to be taken for a database header..........");
    // Both opens can fall within the same second. The time parts of the two names are then equal,
    // and only the trailing number that AsideFiles allows for can keep the second file from
    // replacing the first.
    SqlitePreferencesStore::Open(file).reset();

    std::vector<std::string> contents;
    for (const auto& aside : AsideFiles(folder.Path(), "prefs.sqlite3")) {
        contents.push_back(ReadFile(aside));
    }
    // Directory order is unspecified. Sorting puts the content that begins with "first" ahead of
    // "second", so the indexes below are fixed.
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
            // Records the failure and goes on, so the other path is tried as well.
            ADD_FAILURE() << "opened " << file;
        } catch (const PreferencesError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
    }
    // A folder in the file's place must not be treated like a damaged store and renamed out of the
    // way.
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
    // Directory iteration has no fixed order, so two listings compare equal only once sorted.
    // Names alone are compared, not contents.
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
        // The refusal has to come from Set itself, not from a later flush.
        EXPECT_THROW(store->Set("CurrentLevel", "3"), PreferencesError);
    }
    EXPECT_EQ(FolderListing(folder.Path()), before);

    // A store with its log but without the log's index (copied, say, from a
    // game that was killed): read with its last commits, and no index made.
    {
        // Stays open while its files are copied. When the last connection closes, SQLite moves the
        // log's content into the main file and deletes the log, so there would be no log left to
        // copy.
        const auto playing = SqlitePreferencesStore::Open(folder / "playing.sqlite3");
        playing->Set("MoneyCounter", "145");
        playing->Flush();
        std::filesystem::copy_file(folder / "playing.sqlite3", folder / "copied.sqlite3");
        std::filesystem::copy_file(folder / "playing.sqlite3-wal", folder / "copied.sqlite3-wal");
    }
    // Listed after the block has closed the playing store, whose companions disappear with it; an
    // earlier listing would differ for that reason alone.
    const std::vector<std::string> copied = FolderListing(folder.Path());
    EXPECT_EQ(SqlitePreferencesStore::OpenReadOnly(folder / "copied.sqlite3")->All(),
              (Entries{{"MoneyCounter", "145"}}));
    EXPECT_EQ(FolderListing(folder.Path()), copied);

    // Missing: an error, and no folder or file made for it.
    EXPECT_THROW(SqlitePreferencesStore::OpenReadOnly(folder / "new" / "prefs.sqlite3"), PreferencesError);
    // Even the parent folder must be absent, unlike with Open, which creates missing folders.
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

// Another connection holds the write lock while Flush runs. Flush must either outlast it or give
// up for good, depending on which of the two times is longer.
TEST(SqlitePreferencesStore, FlushWaitsForAStoreAnotherProgramHoldsAndStopsForGoodWhenItLasts) {
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        milliseconds retryFor;
        milliseconds heldFor;  // the lock is released after this, in another thread
        bool written;
    };
    // The times lie far apart so that a slow machine does not change the outcome: 300 ms held
    // against 5000 ms of retrying, and 1500 ms held against 200 ms.
    const Case cases[] = {
        {"released within the wait", milliseconds(5000), milliseconds(300), true},
        {"held past the wait", milliseconds(200), milliseconds(1500), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const testing_support::TempFolder folder;
        const auto file = folder / "prefs.sqlite3";
        const auto store = SqlitePreferencesStore::Open(file, {.retryFor = test.retryFor});
        store->Set("MoneyCounter", "10");
        // Taken after the store is open and has its pending value, so that Flush is the call that
        // meets the lock.
        auto holder = std::make_unique<testing_support::WriteLockHolder>(file);
        std::thread release([&] {
            std::this_thread::sleep_for(test.heldFor);
            holder->Release();
        });
        std::string error;
        // The exception is caught here because the thread must be joined first; destroying a
        // std::thread that is still joinable ends the program.
        try {
            store->Flush();
        } catch (const PreferencesError& thrown) {
            error = thrown.what();
        }
        // After this the lock has been released in both cases, so nothing below can fail merely
        // because the file is still held.
        release.join();
        if (test.written) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(store->Failure(), "");
            EXPECT_EQ(SqlitePreferencesStore::OpenReadOnly(file)->Get("MoneyCounter", "0"), "10");
            continue;
        }
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("locked"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Failure keeps the text that was thrown, so a caller can still ask for the reason later.
        EXPECT_EQ(store->Failure(), error);
        // The values stay readable, but a store that gave up stays stopped:
        // nothing later may reach the disk as if the lost write had been made.
        EXPECT_EQ(store->Get("MoneyCounter", "0"), "10");
        store->Set("CurrentLevel", "2");
        // The lock is free by now, so this throw comes from the store having stopped and not from
        // a second wait that failed.
        EXPECT_THROW(store->Flush(), PreferencesError);
        // Neither the lost value nor the one set after the failure may be in the file.
        EXPECT_EQ(SqlitePreferencesStore::OpenReadOnly(file)->All(), Entries{});
    }
}

TEST(SqlitePreferencesStore, UpdateHoldsTheWriteLockFromItsFirstReadToItsFlush) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const auto store = SqlitePreferencesStore::Open(file);
    // Tries to begin a write from a separate connection. No busy timeout is set on it, so it fails
    // at once when the lock is held instead of waiting.
    const auto otherWriteSucceeds = [&] {
        sqlite3* other = nullptr;
        sqlite3_open(file.c_str(), &other);
        const bool began = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        // Gives the lock back if it was obtained, so the probe does not disturb the store. If
        // BEGIN failed there is no transaction, and the error from this call is ignored.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return began;
    };
    store->BeginUpdate();
    EXPECT_EQ(store->Get("MoneyCounter", "0"), "0");
    // With the lock already held after the read, no other program can change the value between
    // this Get and the Set that builds on it.
    EXPECT_FALSE(otherWriteSucceeds());
    store->Set("MoneyCounter", "145");
    store->Flush();
    EXPECT_TRUE(otherWriteSucceeds());

    // Cancelling must release the lock as Flush does, but leave the file alone: 145 is still there
    // at the end.
    store->BeginUpdate();
    store->CancelUpdate();
    EXPECT_TRUE(otherWriteSucceeds());
    EXPECT_EQ(SqlitePreferencesStore::OpenReadOnly(file)->Get("MoneyCounter", "0"), "145");
}

// Runs `check` in a child process as a user for whom file modes hold (root
// ignores them); the child's exit status is the check's verdict. Skips when
// there is no such user to become.
void AsUserForWhomModesHold(const std::filesystem::path& folder, const std::function<bool()>& check) {
    // An ordinary user is already bound by file modes, so the check can run in this process.
    if (geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        GTEST_SKIP() << "running as root and there is no user 'nobody' to test file modes as";
    }
    // Lets the other user enter the folder and create files in it. The files inside change owner
    // but keep their permission bits, so one made read-only stays read-only.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
    }
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user id has changed, the process no longer has the right
        // to change its group.
        const bool dropped = setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0;
        // A failed change of user counts as a failed check. _exit keeps the child from running the
        // test's own cleanup, such as that of the temporary folder the parent still uses.
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check failed as user 'nobody'";
}

// The one-line error Open throws for file, or empty when it opened.
std::string OpenError(const std::filesystem::path& file) {
    try {
        // A store that does open is closed again at once, so the call leaves no connection behind.
        SqlitePreferencesStore::Open(file);
    } catch (const PreferencesError& error) {
        return error.what();
    }
    return {};
}

TEST(SqlitePreferencesStore, ReadOnlyFileIsRefusedAtOpenNotAtTheFirstSave) {
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        const auto store = SqlitePreferencesStore::Open(file);
        store->Set("CurrentLevel", "3");
    }
    // Replaces the mode as a whole, leaving read permission for everyone and write permission for
    // nobody. This has to follow the block above, which still needed to write.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    AsUserForWhomModesHold(folder.Path(), [&] {
        const std::string error = OpenError(file);
        const bool refused = error.find(file.string()) != std::string::npos &&
                             error.find("read-only") != std::string::npos &&
                             error.find("--prefs") != std::string::npos;
        // Printed directly because only an exit status gets back from the child; without this the
        // parent could not show what the message was.
        if (!refused) {
            std::fprintf(stderr, "as 'nobody': %s\n", error.empty() ? "opened" : error.c_str());
        }
        // Still readable for a look.
        return refused && SqlitePreferencesStore::OpenReadOnly(file)->Get("CurrentLevel", "0") == "3";
    });
}

TEST(SqlitePreferencesStore, StoreThatIsNotThisGamesOrIsInUseIsRefusedWithWhatToDo) {
    // A null sql selects the case in which this store type itself holds the file open; otherwise
    // the statement builds a foreign database.
    struct Case {
        const char* name;
        const char* sql;  // what another program made of the file; null: a game has it open
        const char* expected;
    };
    // The view has the right name and the right columns, key and value, yet is not a table. A
    // check of names alone would let it through.
    const Case cases[] = {
        {"other tables", "CREATE TABLE notes (id INTEGER, text TEXT)", "not a store of this game"},
        {"a view", "CREATE TABLE t (key, value); CREATE VIEW preferences AS SELECT * FROM t",
         "not a store of this game"},
        {"other columns", "CREATE TABLE preferences (name TEXT, amount INTEGER)", "not a store of this game"},
        {"in use", nullptr, "in use by another game"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const testing_support::TempFolder folder;
        const auto file = folder / "prefs.sqlite3";
        // Declared outside the branch so that the store stays open, and the file in use, until the
        // end of the round.
        std::unique_ptr<SqlitePreferencesStore> playing;
        if (test.sql != nullptr) {
            sqlite3* other = nullptr;
            sqlite3_open(file.c_str(), &other);
            ASSERT_EQ(sqlite3_exec(other, test.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        } else {
            playing = SqlitePreferencesStore::Open(file);
            playing->Set("CurrentLevel", "4");
            playing->Flush();
        }
        const std::string before = ReadFile(file);
        const std::string error = OpenError(file);
        EXPECT_NE(error.find("'" + file.string() + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(test.expected), std::string::npos) << error;
        EXPECT_NE(error.find("--prefs"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Being refused must not cost the file's owner anything: its bytes are the same as before
        // the attempt.
        EXPECT_EQ(ReadFile(file), before);
        if (playing) {
            // A look at a store in play is still allowed.
            EXPECT_EQ(SqlitePreferencesStore::OpenReadOnly(file)->Get("CurrentLevel", "0"), "4");
        } else {
            // Being foreign rules a file out for reading too, whereas being in use rules out only
            // a full open.
            EXPECT_THROW(SqlitePreferencesStore::OpenReadOnly(file), PreferencesError);
        }
    }
}

}  // namespace
