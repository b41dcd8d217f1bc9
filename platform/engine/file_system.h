#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace kel {

// Held while a save reads and replaces a file, so that saves of other processes to
// the same folder wait their turn; released when destroyed.
class FolderLock {
public:
    virtual ~FolderLock() = default;
};

// What a file operation that failed says, "cannot VERB PATH: REASON"; nothing when it
// worked.
using FileError = std::optional<std::string>;

// What reading a file gave: its bytes (nothing when it holds more than was allowed),
// or the error.
struct FileRead {
    std::optional<std::string> bytes;
    FileError error;
};

// The file operations the game's saves need. A failure is a return value: it is
// expected (a full disk, a folder without permission) and the saves carry on.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool isDirectory(const std::string& path) const = 0;
    // Creates the directory and any missing parents.
    [[nodiscard]] virtual FileError createDirectories(const std::string& path) = 0;
    // The bytes of a regular file (symlinks followed); no bytes when it holds more than
    // maxBytes. Anything but a regular file fails, without waiting on it.
    virtual FileRead readAll(const std::string& path, std::size_t maxBytes) const = 0;
    // Creates or truncates the file and writes the bytes, flushed to the device.
    [[nodiscard]] virtual FileError writeAll(const std::string& path, const std::string& bytes) = 0;
    // Replaces `to` by `from` in one step (both in the same directory).
    [[nodiscard]] virtual FileError rename(const std::string& from, const std::string& to) = 0;
    // The same two without waiting for the device: what they wrote survives the process
    // being killed at any moment, though not always a power cut.
    [[nodiscard]] virtual FileError writeAllCached(const std::string& path, const std::string& bytes) {
        return writeAll(path, bytes);
    }
    [[nodiscard]] virtual FileError renameCached(const std::string& from, const std::string& to) {
        return rename(from, to);
    }
    // Removes the file if it is there; never fails.
    virtual void remove(const std::string& path) noexcept = 0;
    // Waits (a bounded time) until no other process holds the folder; nullptr when the
    // folder cannot be locked, and then the save goes on without. Never throws.
    virtual std::unique_ptr<FolderLock> lockFolder(const std::string& dir) {
        (void)dir;
        return nullptr;
    }
};

// The device's own file system, through std::filesystem and POSIX calls.
class LocalFileSystem : public FileSystem {
public:
    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    FileError createDirectories(const std::string& path) override;
    FileRead readAll(const std::string& path, std::size_t maxBytes) const override;
    FileError writeAll(const std::string& path, const std::string& bytes) override;
    FileError rename(const std::string& from, const std::string& to) override;
    FileError writeAllCached(const std::string& path, const std::string& bytes) override;
    FileError renameCached(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) noexcept override;
    // flock() on the folder itself: nothing is added to it.
    std::unique_ptr<FolderLock> lockFolder(const std::string& dir) override;
};

}  // namespace kel
