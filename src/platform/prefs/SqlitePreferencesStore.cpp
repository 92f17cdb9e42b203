#include "platform/prefs/SqlitePreferencesStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesError.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>

#include <stdlib.h>

namespace platform {
namespace {

// SQLite's own wait for a lock, within one attempt; the store retries whole
// attempts on top of it (StoreOpenOptions::retryFor), since SQLite gives up at
// once in some of the cases where another program holds the file.
constexpr std::chrono::milliseconds LongestSqliteWait{1000};
constexpr std::chrono::milliseconds PauseBetweenAttempts{20};

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> CompanionSuffixes{"-wal", "-shm", "-journal"};

// The file is there but is not a database we can read. Open answers it by
// moving the file aside; anywhere else it is an ordinary PreferencesError.
class CorruptFileError : public PreferencesError {
public:
    CorruptFileError(const std::string& message, std::string reason)
        : PreferencesError(message), _reason(std::move(reason)) {}
    const std::string& Reason() const { return _reason; }

private:
    std::string _reason;
};

// Another program holds the file: worth waiting for.
class BusyError : public PreferencesError {
public:
    using PreferencesError::PreferencesError;
};

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string_view AdviceFor(int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            return " Check that the folder exists and is writable, or choose another file.";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return " Another program is using the file; close it and try again.";
        case SQLITE_FULL:
            return " The disk is full; free some space and try again.";
        default:
            return "";
    }
}

// Resets a statement when the scope that used it ends, however it ends, so the
// next use starts clean and no read transaction stays open.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : _statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* _statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty string_view may carry
    // one; an empty text must stay an empty text.
    const char* const data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

void RefuseFolder(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw PreferencesError(fmt::format(
            "Preferences path '{}' is a folder, not a file; choose a file such as '{}'",
            file.string(), (file / "prefs.sqlite3").string()));
    }
}

// SQLite's integrity report can run to dozens of lines; the first problem is
// what a player or a tester needs to see.
std::string FirstProblem(const std::string& verdict) {
    std::size_t start = 0;
    while (start < verdict.size()) {
        const std::size_t end = std::min(verdict.find('\n', start), verdict.size());
        const std::string_view line(verdict.data() + start, end - start);
        if (!line.empty() && !line.starts_with("***")) {
            return std::string(line);
        }
        start = end + 1;
    }
    return verdict;
}

// A URI for the file that SQLite reads as it is, without locks or log files,
// so an inspection leaves nothing behind.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += fmt::format("%{:02X}", byte);
        }
    }
    return uri + "?immutable=1";
}

void CreateParentFolders(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    if (parent.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) {
        throw PreferencesError(fmt::format(
            "Cannot create the folder '{}' for preferences file '{}': {}. Check that the path is a "
            "writable folder, or choose another file.",
            parent.string(), file.string(), error.message()));
    }
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

bool AnyPartExists(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        return true;
    }
    for (const std::string_view suffix : CompanionSuffixes) {
        if (std::filesystem::exists(file.string() + std::string(suffix), error)) {
            return true;
        }
    }
    return false;
}

// rename replaces an existing target without a word, so a file set aside
// earlier in the same second gets a numbered neighbour instead.
std::filesystem::path FreeAsidePath(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp();
    std::filesystem::path candidate = base;
    for (int number = 2; AnyPartExists(candidate); ++number) {
        candidate = base + "." + std::to_string(number);
    }
    return candidate;
}

void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw PreferencesError(fmt::format(
            "Cannot move the unreadable preferences file '{}' aside to '{}': {}. Move or delete it "
            "by hand and start the game again.",
            from.string(), to.string(), error.message()));
    }
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = FreeAsidePath(file);
    MoveFile(file, aside);
    for (const std::string_view suffix : CompanionSuffixes) {
        const std::filesystem::path companion = file.string() + std::string(suffix);
        std::error_code error;
        if (std::filesystem::exists(companion, error)) {
            MoveFile(companion, aside.string() + std::string(suffix));
        }
    }
    return aside;
}

void RemoveStoreFiles(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    for (const std::string_view suffix : CompanionSuffixes) {
        std::filesystem::remove(file.string() + std::string(suffix), ignored);
    }
}

}  // namespace

void SqlitePreferencesStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqlitePreferencesStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::Open(const std::filesystem::path& file,
                                                                     const StoreOpenOptions& options) {
    RefuseFolder(file);
    CreateParentFolders(file);
    // Locked before anything is read or deleted: a second game must not see,
    // let alone remove, the files of the one that is playing.
    StoreLock lock = StoreLock::Acquire(file);
    if (options.fresh) {
        RemoveStoreFiles(file);
    }
    std::unique_ptr<SqlitePreferencesStore> store;
    try {
        store.reset(new SqlitePreferencesStore(file, Access::ReadWrite, options.retryFor));
    } catch (const CorruptFileError& corrupt) {
        // The failed store has closed its connection while unwinding, so the
        // files are free to move.
        const std::filesystem::path aside = MoveAside(file);
        LogError(
            "Preferences file '{}' is unreadable ({}); moved it aside to '{}' and started a fresh "
            "store",
            file.string(), corrupt.Reason(), aside.string());
        store.reset(new SqlitePreferencesStore(file, Access::ReadWrite, options.retryFor));
    }
    store->_lock.emplace(std::move(lock));
    return store;
}

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::OpenReadOnly(
    const std::filesystem::path& file) {
    RefuseFolder(file);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        throw PreferencesError(fmt::format("No preferences store at '{}'", file.string()));
    }
    try {
        return std::unique_ptr<SqlitePreferencesStore>(
            new SqlitePreferencesStore(file, Access::ReadOnly, StoreOpenOptions{}.retryFor));
    } catch (const CorruptFileError& corrupt) {
        throw PreferencesError(fmt::format("Preferences file '{}' is unreadable ({}); left it as it is",
                                           file.string(), corrupt.Reason()));
    }
}

SqlitePreferencesStore::SqlitePreferencesStore(std::filesystem::path file, Access access,
                                               std::chrono::milliseconds retryFor)
    : _file(std::move(file)), _access(access), _retryFor(retryFor) {
    Connect();
    CheckIntegrity();
    if (_access == Access::ReadWrite) {
        RefuseReadOnlyFile();
    }
    const bool hasTable = CheckSchema();
    if (_access == Access::ReadWrite) {
        Configure();
    }
    // A file that some other program made empty has no table: nothing to read.
    if (hasTable || _access == Access::ReadWrite) {
        PrepareStatements();
    }
}

void SqlitePreferencesStore::PrepareStatements() {
    _selectValue = Prepare("SELECT value FROM preferences WHERE key = ?1");
    _upsertValue = Prepare(
        "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    _selectAll = Prepare("SELECT key, value FROM preferences ORDER BY key");
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    if (_failure.empty() && _database != nullptr) {
        RollBackOpenTransaction();
        try {
            Flush();
        } catch (const std::exception& error) {
            LogError("Lost {} unsaved preference(s) while closing the store: {}", _pending.size(),
                     error.what());
        }
    }
    if (!_copyFolder.empty()) {
        _selectValue.reset();
        _upsertValue.reset();
        _selectAll.reset();
        _database.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_copyFolder, ignored);
    }
}

template <class Attempt>
auto SqlitePreferencesStore::Retrying(Attempt attempt) const {
    const auto deadline = std::chrono::steady_clock::now() + _retryFor;
    for (;;) {
        try {
            return attempt();
        } catch (const BusyError& busy) {
            // Once the store has stopped, the run is ending: no more waiting.
            if (_failure.empty() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(PauseBetweenAttempts);
                continue;
            }
            if (!_failure.empty()) {
                throw;
            }
            _failure = fmt::format("{} Waited {:.1f} s for it.", busy.what(),
                                   std::chrono::duration<double>(_retryFor).count());
        } catch (const PreferencesError& error) {
            if (!_failure.empty()) {
                throw;
            }
            _failure = error.what();
        }
        throw PreferencesError(_failure);
    }
}

std::string SqlitePreferencesStore::Get(std::string_view key, std::string_view defaultValue) const {
    if (const auto pending = _pending.find(key); pending != _pending.end()) {
        return pending->second;
    }
    return ReadStored(key).value_or(std::string(defaultValue));
}

void SqlitePreferencesStore::Set(std::string_view key, std::string_view value) {
    if (_access == Access::ReadOnly) {
        throw PreferencesError(fmt::format("Preferences file '{}' is open for reading only", _file.string()));
    }
    _pending.insert_or_assign(std::string(key), std::string(value));
}

void SqlitePreferencesStore::BeginUpdate() {
    if (!_failure.empty()) {
        throw PreferencesError(_failure);
    }
    if (_access == Access::ReadOnly || sqlite3_get_autocommit(_database.get()) == 0) {
        return;
    }
    Retrying([&] { Execute("BEGIN IMMEDIATE", "write"); });
}

void SqlitePreferencesStore::CancelUpdate() { RollBackOpenTransaction(); }

void SqlitePreferencesStore::Flush() {
    const bool updating = _database != nullptr && sqlite3_get_autocommit(_database.get()) == 0;
    if (!_failure.empty()) {
        throw PreferencesError(_failure);
    }
    if (_pending.empty() && !updating) {
        return;
    }
    Retrying([&] {
        try {
            WritePending();
        } catch (...) {
            // Rolling back frees the lock; the values stay pending, so the
            // next attempt writes all of them again.
            RollBackOpenTransaction();
            throw;
        }
    });
    _pending.clear();
}

std::vector<std::pair<std::string, std::string>> SqlitePreferencesStore::All() const {
    std::map<std::string, std::string, std::less<>> merged;
    if (_selectAll) {
        merged = Retrying([&] {
            std::map<std::string, std::string, std::less<>> stored;
            const ResetOnExit reset(_selectAll.get());
            int code = SQLITE_ROW;
            while ((code = sqlite3_step(_selectAll.get())) == SQLITE_ROW) {
                stored.emplace(ColumnText(_selectAll.get(), 0), ColumnText(_selectAll.get(), 1));
            }
            if (code != SQLITE_DONE) {
                Fail("read");
            }
            return stored;
        });
    }
    for (const auto& [key, value] : _pending) {
        merged.insert_or_assign(key, value);
    }
    return {merged.begin(), merged.end()};
}

bool SqlitePreferencesStore::Has(std::string_view key) const {
    return _pending.find(key) != _pending.end() || ReadStored(key).has_value();
}

std::optional<std::string> SqlitePreferencesStore::ReadStored(std::string_view key) const {
    if (!_selectValue) {
        return std::nullopt;
    }
    return Retrying([&]() -> std::optional<std::string> {
        sqlite3_stmt* const statement = _selectValue.get();
        const ResetOnExit reset(statement);
        if (BindText(statement, 1, key) != SQLITE_OK) {
            Fail("read");
        }
        switch (sqlite3_step(statement)) {
            case SQLITE_ROW:
                return ColumnText(statement, 0);
            case SQLITE_DONE:
                return std::nullopt;
            default:
                Fail("read");
        }
    });
}

void SqlitePreferencesStore::Connect() {
    sqlite3* database = nullptr;
    int code = SQLITE_OK;
    std::error_code missing;
    if (_access == Access::ReadWrite) {
        code = sqlite3_open_v2(_file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else if (std::filesystem::exists(_file.string() + "-wal", missing)) {
        // A game that was killed, or is playing, keeps its last commits in the
        // log; reading them needs the log's index file. The game made one
        // beside it; without it (the files were copied, say) SQLite would make
        // one there, so the look goes to a private copy instead.
        std::filesystem::path readFrom = _file;
        if (!std::filesystem::exists(_file.string() + "-shm", missing)) {
            readFrom = CopyForReading();
        }
        code = sqlite3_open_v2(readFrom.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    } else {
        code = sqlite3_open_v2(ImmutableUri(_file).c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                               nullptr);
    }
    _database.reset(database);
    if (code != SQLITE_OK) {
        Fail("open");
    }
    sqlite3_busy_timeout(database, static_cast<int>(std::min(_retryFor, LongestSqliteWait).count()));
    // Closing the last connection folds the log into the main file and deletes
    // it. Until the file has passed its check that would rewrite a damaged file
    // and lose its log before they are set aside, so it waits until then.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

std::filesystem::path SqlitePreferencesStore::CopyForReading() {
    std::string folder = (std::filesystem::temp_directory_path() / "ironroute-prefs-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        throw PreferencesError(fmt::format("Cannot read preferences file '{}': no temporary folder to read its log in",
                                           _file.string()));
    }
    _copyFolder = folder;
    const std::filesystem::path copy = _copyFolder / _file.filename();
    std::error_code error;
    std::filesystem::copy_file(_file, copy, error);
    if (!error) {
        std::filesystem::copy_file(_file.string() + "-wal", copy.string() + "-wal", error);
    }
    if (error) {
        throw PreferencesError(
            fmt::format("Cannot read preferences file '{}' with its log: {}", _file.string(), error.message()));
    }
    return copy;
}

// A file that is not a database, or one whose pages are damaged, shows here
// before the store trusts any of it.
void SqlitePreferencesStore::CheckIntegrity() {
    const Statement check = Prepare("PRAGMA quick_check");
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        Fail("check");
    }
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        const std::string problem = FirstProblem(verdict);
        throw CorruptFileError(fmt::format("Preferences file '{}' failed its integrity check: {}",
                                           _file.string(), problem),
                               "damaged: " + problem);
    }
    sqlite3_db_config(_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

// SQLite opens a file it may not write for reading only, without a word; the
// first save would then fail in the middle of play.
void SqlitePreferencesStore::RefuseReadOnlyFile() const {
    if (sqlite3_db_readonly(_database.get(), "main") == 1) {
        throw PreferencesError(fmt::format(
            "Preferences file '{}' cannot be written: it is read-only for this user, or marked "
            "immutable. Make it writable (chmod u+w), or choose another file with --prefs.",
            _file.string()));
    }
}

// True when the file holds the game's table; an empty database is a store
// that has not been written yet. Anything else was made by another program.
bool SqlitePreferencesStore::CheckSchema() const {
    const Statement objects = Prepare(
        "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE "
        "'sqlite\\_%' ESCAPE '\\'");
    std::string preferencesType;
    bool others = false;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        if (ColumnText(objects.get(), 0) == "preferences") {
            preferencesType = ColumnText(objects.get(), 1);
        } else {
            others = true;
        }
    }
    if (code != SQLITE_DONE) {
        Fail("read");
    }
    if (preferencesType.empty()) {
        if (others) {
            RefuseForeign("it holds tables of its own and no 'preferences' table");
        }
        return false;
    }
    if (preferencesType != "table") {
        RefuseForeign("its 'preferences' is a " + preferencesType + ", not a table");
    }
    const Statement columns = Prepare("SELECT name FROM pragma_table_info('preferences')");
    bool key = false;
    bool value = false;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const std::string name = ColumnText(columns.get(), 0);
        key = key || name == "key";
        value = value || name == "value";
    }
    if (code != SQLITE_DONE) {
        Fail("read");
    }
    if (!key || !value) {
        RefuseForeign("its 'preferences' table has no 'key' and 'value' columns");
    }
    return true;
}

void SqlitePreferencesStore::RefuseForeign(std::string_view reason) const {
    throw PreferencesError(fmt::format(
        "Preferences file '{}' is an SQLite database but not a store of this game ({}); it was left as "
        "it is. Choose another file with --prefs.",
        _file.string(), reason));
}

void SqlitePreferencesStore::Configure() {
    // The write-ahead log with a full sync makes each commit durable once
    // COMMIT returns, at the price of one sync per flush.
    const Statement journal = Prepare("PRAGMA journal_mode=WAL");
    if (sqlite3_step(journal.get()) != SQLITE_ROW) {
        Fail("configure");
    }
    if (const std::string mode = ColumnText(journal.get(), 0); mode != "wal") {
        LogWarning("Preferences file '{}' cannot use a write-ahead log here; staying in '{}' mode",
                   _file.string(), mode);
    }
    Execute("PRAGMA synchronous=FULL", "configure");
    Execute(
        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
        "NULL)",
        "create the table in");
}

SqlitePreferencesStore::Statement SqlitePreferencesStore::Prepare(std::string_view sql) const {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(_database.get(), sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    Statement owned(statement);
    if (code != SQLITE_OK) {
        Fail("prepare statements for");
    }
    return owned;
}

void SqlitePreferencesStore::Execute(const char* sql, std::string_view action) const {
    if (sqlite3_exec(_database.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(action);
    }
}

void SqlitePreferencesStore::WritePending() {
    if (sqlite3_get_autocommit(_database.get()) != 0) {
        Execute("BEGIN IMMEDIATE", "write");
    }
    sqlite3_stmt* const statement = _upsertValue.get();
    for (const auto& [key, value] : _pending) {
        const ResetOnExit reset(statement);
        if (BindText(statement, 1, key) != SQLITE_OK ||
            BindText(statement, 2, value) != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE) {
            Fail("write");
        }
    }
    Execute("COMMIT", "write");
}

void SqlitePreferencesStore::RollBackOpenTransaction() const {
    if (_database != nullptr && sqlite3_get_autocommit(_database.get()) == 0) {
        sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqlitePreferencesStore::Fail(std::string_view action) const {
    sqlite3* const database = _database.get();
    const int code = database != nullptr ? sqlite3_errcode(database) : SQLITE_NOMEM;
    const std::string reason =
        database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    const std::string message =
        fmt::format("Cannot {} preferences file '{}': {} (SQLite error {}).{}", action,
                    _file.string(), reason, code, AdviceFor(code));
    if (IsCorruption(code)) {
        throw CorruptFileError(message, reason);
    }
    if (IsBusy(code)) {
        throw BusyError(message);
    }
    throw PreferencesError(message);
}

}  // namespace platform
