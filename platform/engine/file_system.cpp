/*
 * Implements file operations on POSIX calls and std::filesystem, returning failures as text in a
 * FileError rather than throwing them. The durable and cached variants of write and rename share
 * two helpers, writeFile and renameFile, which differ only in whether they sync to the device. A
 * replacement that must not be seen half done takes the folder lock, writes a second file in the
 * same folder and renames it over the first, in that order. No state is kept between calls except
 * the descriptor inside a held lock.
 */
#include "platform/engine/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <thread>

namespace kel {

namespace fs = std::filesystem;

namespace {

// The longest a save waits for another process's save to the same folder; a process
// stopped while it holds the lock cannot hold the game up for longer.
constexpr auto kLockWait = std::chrono::seconds(2);

// Owns the descriptor that carries the flock, so the lock lasts exactly as long as this object.
class FlockedFolder : public FolderLock {
public:
    explicit FlockedFolder(int fd) : fd_(fd) {}
    ~FlockedFolder() override { ::close(fd_); }  // closing releases the lock

private:
    int fd_;
};

std::string failure(const std::string& what, const std::string& path, const std::string& why) {
    return "cannot " + what + " " + path + ": " + why;
}

}  // namespace

bool LocalFileSystem::exists(const std::string& path) const {
    std::error_code ec;
    // The error_code overload yields false when the path cannot be examined, so such a path looks
    // the same as an absent one.
    return fs::exists(path, ec);
}

bool LocalFileSystem::isDirectory(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

FileError LocalFileSystem::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return failure("create directory", path, ec.message());
    // Success is returned only once a directory is confirmed to stand at the path.
    if (!fs::is_directory(path, ec)) return failure("create directory", path, "a file is in the way");
    return std::nullopt;
}

FileRead LocalFileSystem::readAll(const std::string& path, std::size_t maxBytes) const {
    auto kind = [](mode_t mode) { return S_ISDIR(mode) ? "it is a directory" : "it is not a regular file"; };
    auto failed = [&](const std::string& why) { return FileRead{std::nullopt, failure("read", path, why)}; };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return failed(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return failed(kind(info.st_mode));
    // Non-blocking, so that a FIFO put there since the check cannot hold the game up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(std::strerror(errno));
    // The reason arrives as a finished string, so close() changing errno cannot alter the message.
    auto failedClosed = [&](const std::string& why) {
        ::close(fd);
        return failed(why);
    };
    // Checks the opened file itself, because the path may have come to name something else since
    // stat().
    if (::fstat(fd, &info) != 0) return failedClosed(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return failedClosed(kind(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return {};
    }
    // One byte more than allowed tells a file that grew since fstat.
    std::string bytes(maxBytes + 1, '\0');
    std::size_t done = 0;
    // read() may deliver less than asked, so it repeats until end of file or a full buffer. With
    // maxBytes 100, a 40-byte file ends at done = 40 and is trimmed to that; one that grew to 150
    // stops at 101 and is returned without bytes or error.
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failedClosed(std::strerror(errno));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) return {};
    bytes.resize(done);
    return {std::move(bytes), std::nullopt};
}

namespace {

// O_TRUNC empties an existing file at once, so a failure part-way leaves it empty or partial; only
// renaming a finished file keeps the old content until the switch.
FileError writeFile(const std::string& path, const std::string& bytes, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("write", path, std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            return failure("write", path, why);
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = !sync || ::fsync(fd) == 0;
    const std::string why = std::strerror(errno);
    if (::close(fd) != 0 || !synced) return failure("write", path, why);
    return std::nullopt;
}

FileError renameFile(const std::string& from, const std::string& to, bool sync) {
    if (::rename(from.c_str(), to.c_str()) != 0) return failure("replace", to, std::strerror(errno));
    if (!sync) return std::nullopt;
    // Make the new name itself durable: sync the directory that holds it.
    const std::string dir = fs::path(to).parent_path().string();
    // A bare name such as "save.dat" has an empty parent path, which means the current directory.
    // The rename has already happened here, so failing to open or sync the folder is not reported.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return std::nullopt;
}

}  // namespace

FileError LocalFileSystem::writeAll(const std::string& path, const std::string& bytes) {
    return writeFile(path, bytes, true);
}
FileError LocalFileSystem::rename(const std::string& from, const std::string& to) { return renameFile(from, to, true); }
FileError LocalFileSystem::writeAllCached(const std::string& path, const std::string& bytes) {
    return writeFile(path, bytes, false);
}
FileError LocalFileSystem::renameCached(const std::string& from, const std::string& to) {
    return renameFile(from, to, false);
}

// The result is ignored, so a file that is already absent needs no special case.
void LocalFileSystem::remove(const std::string& path) noexcept { ::unlink(path.c_str()); }

std::unique_ptr<FolderLock> LocalFileSystem::lockFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    // Polls without blocking, since a blocking flock() has no time limit. A held lock or an
    // interrupting signal leads to another try until the deadline; other errors give up at once.
    // The steady clock keeps changes to the system time from stretching the wait.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::make_unique<FlockedFolder>(fd);
}

}  // namespace kel
