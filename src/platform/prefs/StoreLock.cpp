/*
 * Holds a store by taking an exclusive flock on a companion lock file and tying it to an open
 * descriptor. Acquire opens the file, tries the lock once and, only when it succeeds, records its
 * own process number there. A caller that loses reads that number back for its error message, so
 * the file's text is a hint and the flock alone decides. The descriptor has one owner at a time:
 * moves hand it on, and destruction closes it.
 */
#include "platform/prefs/StoreLock.h"

#include "platform/prefs/PreferencesError.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

// The holder's process number as it wrote it, or empty when unreadable.
std::string HolderOf(int descriptor) {
    std::array<char, 32> text{};
    const ssize_t length = pread(descriptor, text.data(), text.size() - 1, 0);
    if (length <= 0) {
        return {};
    }
    std::string holder(text.data(), static_cast<std::size_t>(length));
    // Strips the newline WriteHolder adds, so "4312\n" reads as "4312" inside the message.
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.pop_back();
    }
    return holder;
}

void WriteHolder(int descriptor) {
    // The file is emptied first because a shorter number would leave the tail of a longer one:
    // "412\n" over "98765\n" would read "412\n5\n".
    const std::string self = std::to_string(getpid()) + "\n";
    // Only for the message a second game prints; a short write harms nothing.
    if (ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(descriptor, self.data(), self.size(), 0);
    }
}

}  // namespace

std::filesystem::path StoreLock::LockFileOf(const std::filesystem::path& storeFile) {
    return storeFile.string() + ".lock";
}

StoreLock StoreLock::Acquire(const std::filesystem::path& storeFile) {
    const std::filesystem::path lockFile = LockFileOf(storeFile);
    // No O_TRUNC, since opening happens before locking and would wipe the current holder's number.
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the
    // lock on.
    const int descriptor = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        const int error = errno;
        throw PreferencesError(fmt::format(
            "Cannot use preferences file '{}': its lock file '{}' cannot be made ({}). Make the folder "
            "writable, or choose another file with --prefs.",
            storeFile.string(), lockFile.string(), std::strerror(error)));
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as HolderOf and close may overwrite errno.
        const int error = errno;
        const std::string holder = HolderOf(descriptor);
        close(descriptor);
        if (error == EWOULDBLOCK) {
            throw PreferencesError(fmt::format(
                "Preferences file '{}' is in use by another game{}; close that game first, or choose "
                "another file with --prefs.",
                storeFile.string(), holder.empty() ? std::string() : " (process " + holder + ")"));
        }
        throw PreferencesError(fmt::format("Cannot lock preferences file '{}' through '{}': {}.",
                                           storeFile.string(), lockFile.string(), std::strerror(error)));
    }
    WriteHolder(descriptor);
    return StoreLock(descriptor);
}

// -1 marks an object that owns nothing, so its destructor closes nothing.
StoreLock::StoreLock(StoreLock&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        if (_descriptor >= 0) {
            close(_descriptor);
        }
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

StoreLock::~StoreLock() {
    // Closing the descriptor releases the lock.
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

}  // namespace platform
