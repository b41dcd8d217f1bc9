#include "platform/engine/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kel {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, const std::string& why) {
    throw std::runtime_error("cannot " + what + " " + path + ": " + why);
}

}  // namespace

bool LocalFileSystem::exists(const std::string& path) const {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool LocalFileSystem::isDirectory(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void LocalFileSystem::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) fail("create directory", path, ec.message());
    if (!fs::is_directory(path, ec)) fail("create directory", path, "a file is in the way");
}

std::string LocalFileSystem::readAll(const std::string& path) const {
    if (isDirectory(path)) fail("read", path, "it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("read", path, std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) fail("read", path, "read error");
    return bytes.str();
}

void LocalFileSystem::writeAll(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("write", path, std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            fail("write", path, why);
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const std::string why = std::strerror(errno);
    if (::close(fd) != 0 || !synced) fail("write", path, why);
}

void LocalFileSystem::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) fail("replace", to, std::strerror(errno));
    // Make the new name itself durable: sync the directory that holds it.
    const std::string dir = fs::path(to).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace kel
