#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace testing_support {

// Another program's connection that holds a preferences store's write lock
// until it is released or destroyed.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_database), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(_database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder() { Release(); }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    void Release() {
        if (_database != nullptr) {
            sqlite3_exec(_database, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(_database);
            _database = nullptr;
        }
    }

private:
    sqlite3* _database = nullptr;
};

}  // namespace testing_support
