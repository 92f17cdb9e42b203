#pragma once

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/StoreLock.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct StoreOpenOptions {
    // Deletes the store's file and its companions, once the store is locked,
    // and starts empty.
    bool fresh = false;
    // How long a store that another program holds is waited for, by a write
    // or a read, before the store gives up on it for good.
    std::chrono::milliseconds retryFor{10000};
};

// The game's durable store: one SQLite file, one row per key. Set keeps the
// value pending in memory; Flush writes all pending values in one transaction
// and returns only once it is on disk (write-ahead log, full sync), so a flush
// that returned survives the process being killed. Keys and values reach the
// database only as bound parameters.
//
// One game at a time: Open locks the store (StoreLock) for the store's life.
// A store another program holds (SQLite's busy and locked errors) is retried
// for StoreOpenOptions::retryFor with the values kept; a write that still
// fails, or fails in any other way, stops the store for good (Failure).
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Opens the store at file for a game, creating the file and its parent
    // folders when missing, and locks it. A path that is a folder, a store
    // another game has open, a file this user cannot write (read-only or
    // immutable) and an SQLite file that is not a store of this game throw
    // PreferencesError saying so and what to do. A
    // file that is not a readable database is moved aside to
    // "<file>.corrupt-<YYYYmmdd-HHMMSS>" (with its -wal, -shm and -journal
    // companions), reported with LogError, and replaced by a fresh store.
    // Throws PreferencesError when the file cannot be opened or created.
    static std::unique_ptr<SqlitePreferencesStore> Open(const std::filesystem::path& file,
                                                        const StoreOpenOptions& options = {});
    // Opens an existing store for reading only, to inspect it: it creates no
    // folder and no file and moves nothing aside. Throws PreferencesError when
    // there is no store at file, when file is a folder, when the file is not
    // a readable database (left where it is) and when it is not a store of
    // this game. It takes no lock, so it reads a store a game has open. Set
    // throws.
    static std::unique_ptr<SqlitePreferencesStore> OpenReadOnly(const std::filesystem::path& file);

    // Flushes what is still pending; a failure is logged, since it cannot throw.
    // A store that has stopped (Failure) has already said so and stays quiet.
    ~SqlitePreferencesStore() override;

    // Get, Has and All see pending values as well as stored ones. They throw
    // PreferencesError when the file cannot be read, Flush when it cannot be
    // written. A failed Flush keeps its values pending, but the store has
    // stopped: every later Flush throws the same error at once.
    std::string Get(std::string_view key, std::string_view defaultValue) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Flush() override;
    std::vector<std::pair<std::string, std::string>> All() const override;
    bool Has(std::string_view key) const override;
    void BeginUpdate() override;
    void CancelUpdate() override;
    std::string Failure() const override { return _failure; }

    const std::filesystem::path& File() const { return _file; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class Access { ReadWrite, ReadOnly };

    SqlitePreferencesStore(std::filesystem::path file, Access access, std::chrono::milliseconds retryFor);

    void Connect();
    // Copies the file and its log to a private folder and returns the copy.
    std::filesystem::path CopyForReading();
    void PrepareStatements();
    void CheckIntegrity();
    void RefuseReadOnlyFile() const;
    bool CheckSchema() const;
    [[noreturn]] void RefuseForeign(std::string_view reason) const;
    void Configure();
    Statement Prepare(std::string_view sql) const;
    void Execute(const char* sql, std::string_view action) const;
    std::optional<std::string> ReadStored(std::string_view key) const;
    void WritePending();
    void RollBackOpenTransaction() const;
    [[noreturn]] void Fail(std::string_view action) const;
    // Runs attempt again while another program holds the store, up to
    // _retryFor; a failure that lasts stops the store and is rethrown.
    template <class Attempt>
    auto Retrying(Attempt attempt) const;

    std::filesystem::path _file;
    Access _access;
    std::chrono::milliseconds _retryFor;
    // Declared before the database so that it is released after it closes.
    std::optional<StoreLock> _lock;
    // Where a look at a store without its log's index reads a copy; removed
    // when the store closes.
    std::filesystem::path _copyFolder;
    Database _database;
    Statement _selectValue;
    Statement _upsertValue;
    Statement _selectAll;
    std::map<std::string, std::string, std::less<>> _pending;
    mutable std::string _failure;
};

}  // namespace platform
