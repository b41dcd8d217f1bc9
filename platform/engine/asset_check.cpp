#include "platform/engine/asset_check.h"

#include <cstring>
#include <fstream>

#include "platform/engine/asset_store.h"

namespace kel {

namespace {

bool startsWith(const std::string& path, const char* signature, std::size_t length, std::size_t at = 0) {
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    if (!in.read(head, static_cast<std::streamsize>(at + length))) return false;
    return std::memcmp(head + at, signature, length) == 0;
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

void verifyAssets(const std::string& directory) {
    const std::string manifest = directory + "/manifest.txt";
    std::ifstream list(manifest);
    if (!list) throw AssetError("missing asset list " + manifest);
    std::string file;
    while (std::getline(list, file)) {
        if (file.empty()) continue;
        const std::string path = directory + "/" + file;
        bool ok = false;
        if (endsWith(file, ".png")) ok = startsWith(path, "\x89PNG\r\n\x1a\n", 8);
        else if (endsWith(file, ".wav")) ok = startsWith(path, "RIFF", 4) && startsWith(path, "WAVE", 4, 8);
        if (!ok) throw AssetError("missing or unreadable asset " + path);
    }
}

}  // namespace kel
