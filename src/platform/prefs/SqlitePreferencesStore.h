#pragma once

#include "platform/prefs/PreferencesStore.h"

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

// The game's durable store: one SQLite file, one row per key. Set keeps the
// value pending in memory; Flush writes all pending values in one transaction
// and returns only once it is on disk (write-ahead log, full sync), so a flush
// that returned survives the process being killed. Keys and values reach the
// database only as bound parameters.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Opens the store at file, creating the file and its parent folders when
    // missing. A path that is a folder throws PreferencesError saying so. A
    // file that is not a readable database is moved aside to
    // "<file>.corrupt-<YYYYmmdd-HHMMSS>" (with its -wal, -shm and -journal
    // companions), reported with LogError, and replaced by a fresh store.
    // Throws PreferencesError when the file cannot be opened or created.
    static std::unique_ptr<SqlitePreferencesStore> Open(const std::filesystem::path& file);
    // Opens an existing store for reading only, to inspect it: it creates no
    // folder and no file and moves nothing aside. Throws PreferencesError when
    // there is no store at file, when file is a folder, and when the file is
    // not a readable database (left where it is). Set throws.
    static std::unique_ptr<SqlitePreferencesStore> OpenReadOnly(const std::filesystem::path& file);

    // Flushes what is still pending; a failure is logged, since it cannot throw.
    ~SqlitePreferencesStore() override;

    // Get, Has and All see pending values as well as stored ones. They throw
    // PreferencesError when the file cannot be read, Flush when it cannot be
    // written; a failed Flush keeps its values pending for the next one.
    std::string Get(std::string_view key, std::string_view defaultValue) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Flush() override;
    std::vector<std::pair<std::string, std::string>> All() const override;
    bool Has(std::string_view key) const override;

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

    SqlitePreferencesStore(std::filesystem::path file, Access access);

    void Connect();
    void PrepareStatements();
    void CheckIntegrity();
    void Configure();
    Statement Prepare(std::string_view sql) const;
    void Execute(const char* sql, std::string_view action) const;
    std::optional<std::string> ReadStored(std::string_view key) const;
    void WritePending();
    void RollBackOpenTransaction() const;
    [[noreturn]] void Fail(std::string_view action) const;

    std::filesystem::path _file;
    Access _access;
    Database _database;
    Statement _selectValue;
    Statement _upsertValue;
    Statement _selectAll;
    std::map<std::string, std::string, std::less<>> _pending;
};

}  // namespace platform
