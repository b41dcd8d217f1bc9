/*
 * Compares assets with the manifest's sizes and checksums, either on disk or through a reader over
 * memory. Both ways share forEachListed(), which parses the list line by line and hands each
 * wanted asset to a check. One buffer serves all assets of a run and grows only when a larger one
 * comes. The first damaged line or bad asset ends the run with an AssetError, so later ones go
 * unreported.
 */
#include "platform/engine/asset_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/engine/asset_store.h"
#include "platform/engine/crc32.h"

namespace kel {

namespace {

struct ListedAsset {
    std::uintmax_t size = 0;
    std::uint32_t crc = 0;
    // Points into the list's text, which must outlive this entry.
    std::string_view name;
};

// The next word of `line` (split on spaces and tabs), taken off its front.
std::string_view nextWord(std::string_view& line) {
    // A carriage return counts as a blank too, so lines ending in CR LF give the same words.
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return line = {};
    line.remove_prefix(start);
    // For the last word nothing is found and the search gives npos, which min() turns into the
    // rest of the line.
    const std::size_t end = std::min(line.find_first_of(" \t\r"), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

// One line of the manifest; false when it is not "SIZE CRC32 NAME".
bool parseLine(std::string_view line, ListedAsset& out) {
    // The order of these calls matters, since each takes its word off the front of the line.
    const std::string_view size = nextWord(line), crc = nextWord(line);
    out.name = nextWord(line);
    // A fourth word makes the line invalid, so a name cannot contain blanks. At most 12 digits
    // keep the size below 10^12, which cannot overflow the sum below.
    if (out.name.empty() || !nextWord(line).empty() || size.empty() || size.size() > 12 || crc.size() != 8)
        return false;
    out.size = 0;
    for (const char c : size) {
        if (c < '0' || c > '9') return false;
        out.size = out.size * 10 + static_cast<unsigned>(c - '0');
    }
    out.crc = 0;
    for (const char c : crc) {
        // Takes lower-case hex only. Eight digits of 4 bits fill the 32 bits exactly; "1f" at the
        // end adds 1 << 4 | 15 = 31.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        out.crc = out.crc << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
}

// Reads the open file `fd` to its end into `buffer` (grown as needed, never cleared:
// every byte used is read); false with errno on a read error.
bool readAll(int fd, std::size_t size, std::unique_ptr<unsigned char[]>& buffer, std::size_t& capacity,
             std::size_t& got) {
    // A listed size of 100 needs a capacity of 101. A buffer left larger by an earlier file is
    // kept, and may then take in more than one extra byte.
    if (size + 1 > capacity) {
        capacity = size + 1;
        buffer.reset(new unsigned char[capacity]);
    }
    got = 0;
    // One byte more than listed is asked for, so that a file that grew meanwhile shows.
    while (got < capacity) {
        // One read may return less than asked for, so the loop goes on until the end of the file
        // or a full buffer; a call interrupted by a signal is simply repeated.
        const ssize_t n = ::read(fd, buffer.get() + got, capacity - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads a whole small file into `text`; false when it cannot be read.
bool readText(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // What was read before the error stays in `text`, so the caller must look at the result
        // first.
        if (n < 0) ok = false;
        if (n <= 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

// Calls `check` with each asset of the list `text` (read from `manifest`) that `wanted`
// takes; throws AssetError at a damaged line.
template <typename Check>
void forEachListed(std::string_view text, const std::string& manifest,
                   const std::function<bool(std::string_view name)>& wanted, Check check) {
    std::string_view rest = text;
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        // Takes the newline off as well. A last line of 3 characters without one gives end + 1 =
        // 4, which min() holds to the 3 that are left.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Empty lines are skipped yet still counted, so the number in the error matches the file.
        if (line.empty()) continue;
        ListedAsset asset;
        if (!parseLine(line, asset))
            throw AssetError("damaged asset list " + manifest + " at line " + std::to_string(number));
        // Comes after parsing, so a damaged line throws even if its asset is not wanted. An empty
        // `wanted` takes everything.
        if (wanted && !wanted(asset.name)) continue;
        check(asset);
    }
}

std::string listPath(const std::string& directory) { return directory + "/manifest.txt"; }

[[noreturn]] void badAsset(const std::string& directory, std::string_view name, const std::string& why) {
    throw AssetError("missing or unreadable asset " + directory + "/" + std::string(name) + ": " + why);
}

}  // namespace

std::string readAssetList(const std::string& directory) {
    std::string list;
    if (!readText(listPath(directory), list)) throw AssetError("missing asset list " + listPath(directory));
    return list;
}

void verifyAssets(const std::string& directory, const std::function<bool(std::string_view name)>& wanted) {
    const std::string list = readAssetList(directory);
    std::unique_ptr<unsigned char[]> buffer;
    std::size_t capacity = 0;
    forEachListed(list, listPath(directory), wanted, [&](const ListedAsset& asset) {
        const std::string path = directory + "/" + std::string(asset.name);
        std::string why;
        // Without O_NONBLOCK, opening a named pipe would wait for a writer; this way it opens and
        // is refused as not a regular file.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat info {};
        std::size_t got = 0;
        // The chain stops at the first failure, so the contents are read only once type and size
        // fit. Each errno is turned into text at once, before close() can change it. An empty
        // `why` means the asset passed.
        if (fd < 0) why = std::strerror(errno);
        else if (::fstat(fd, &info) != 0) why = std::strerror(errno);
        else if (!S_ISREG(info.st_mode)) why = "not a regular file";
        else if (static_cast<std::uintmax_t>(info.st_size) != asset.size)
            why = std::to_string(info.st_size) + " bytes instead of " + std::to_string(asset.size);
        else if (!readAll(fd, static_cast<std::size_t>(asset.size), buffer, capacity, got)) why = std::strerror(errno);
        else if (got != asset.size) why = std::to_string(got) + " bytes read instead of " + std::to_string(asset.size);
        else if (crc32(buffer.get(), got) != asset.crc) why = "its contents are damaged (checksum differs)";
        // Closed before badAsset() throws, or the descriptor would leak.
        if (fd >= 0) ::close(fd);
        if (!why.empty()) badAsset(directory, asset.name, why);
    });
}

void verifyAssetsInMemory(std::string_view list, const std::string& directory,
                          const std::function<bool(std::string_view name)>& wanted, const AssetBytesReader& read) {
    std::unique_ptr<unsigned char[]> buffer;
    std::size_t capacity = 0;
    forEachListed(list, listPath(directory), wanted, [&](const ListedAsset& asset) {
        if (asset.size > capacity) {
            capacity = static_cast<std::size_t>(asset.size);
            buffer.reset(new unsigned char[capacity]);
        }
        const std::int64_t got = read(asset.name, buffer.get(), capacity);
        if (got < 0) badAsset(directory, asset.name, "not among the files at hand");
        // The reader returns the asset's full size even if it did not fit and was not copied. A
        // held size of 120 against a listed 100 is refused here, so the checksum runs only over
        // bytes that are in the buffer.
        if (static_cast<std::uintmax_t>(got) != asset.size)
            badAsset(directory, asset.name, std::to_string(got) + " bytes instead of " + std::to_string(asset.size));
        if (crc32(buffer.get(), static_cast<std::size_t>(got)) != asset.crc)
            badAsset(directory, asset.name, "its contents are damaged (checksum differs)");
    });
}

}  // namespace kel
