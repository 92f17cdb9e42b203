#pragma once

#include <filesystem>

namespace platform {

// Keeps one game on one store: an exclusive lock on "<store>.lock" beside the
// store file, held for as long as this object lives. The operating system
// drops the lock when the process ends however it ends, so a killed game
// never leaves its store locked; the lock file itself stays, holding the
// number of the process that locked it last.
class StoreLock {
public:
    // Takes the lock without waiting. Throws PreferencesError naming the store
    // when another process holds it, or when the lock file cannot be made
    // (a folder that cannot be written).
    static StoreLock Acquire(const std::filesystem::path& storeFile);

    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

    static std::filesystem::path LockFileOf(const std::filesystem::path& storeFile);

private:
    explicit StoreLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor = -1;
};

}  // namespace platform
