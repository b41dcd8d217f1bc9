#include "platform/engine/asset_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/asset_store.h"
#include "platform/engine/crc32.h"

namespace kel {

namespace {

struct ListedAsset {
    std::uintmax_t size = 0;
    std::uint32_t crc = 0;
    std::string name;
};

// One line of the manifest; false when it is not "SIZE CRC32 NAME".
bool parseLine(const std::string& line, ListedAsset& out) {
    std::istringstream in(line);
    std::string size, crc;
    if (!(in >> size >> crc >> out.name) || size.find_first_not_of("0123456789") != std::string::npos ||
        crc.size() != 8 || crc.find_first_not_of("0123456789abcdef") != std::string::npos || size.size() > 12)
        return false;
    std::string rest;
    if (in >> rest) return false;
    out.size = std::stoull(size);
    out.crc = static_cast<std::uint32_t>(std::stoul(crc, nullptr, 16));
    return true;
}

// Why the file does not match its line, or nothing when it does.
std::string mismatch(const std::string& path, const ListedAsset& asset) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    std::string why;
    if (::fstat(fd, &info) != 0) why = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) why = "not a regular file";
    else if (static_cast<std::uintmax_t>(info.st_size) != asset.size)
        why = std::to_string(info.st_size) + " bytes instead of " + std::to_string(asset.size);
    if (!why.empty()) {
        ::close(fd);
        return why;
    }
    std::vector<unsigned char> buffer(256 * 1024);
    std::uint32_t crc = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        if (n <= 0) break;
        crc = crc32(buffer.data(), static_cast<std::size_t>(n), crc);
    }
    ::close(fd);
    if (why.empty() && crc != asset.crc) why = "its contents are damaged (checksum differs)";
    return why;
}

}  // namespace

void verifyAssets(const std::string& directory) {
    const std::string manifest = directory + "/manifest.txt";
    std::ifstream list(manifest);
    if (!list) throw AssetError("missing asset list " + manifest);
    std::string line;
    int number = 0;
    while (std::getline(list, line)) {
        ++number;
        if (line.empty()) continue;
        ListedAsset asset;
        if (!parseLine(line, asset))
            throw AssetError("damaged asset list " + manifest + " at line " + std::to_string(number));
        const std::string path = directory + "/" + asset.name;
        const std::string why = mismatch(path, asset);
        if (!why.empty()) throw AssetError("missing or unreadable asset " + path + ": " + why);
    }
}

}  // namespace kel
