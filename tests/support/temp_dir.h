#pragma once
#include <optional>
#include <string>

namespace kel::test {

// A fresh directory under the system's temporary directory, named kelvoro-<tag>-XXXXXX.
// It goes with everything in it, even what a test made read-only, when the object does.
struct TempDir {
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path;
};

// The bytes of a regular file; nothing when there is no such file.
std::optional<std::string> fileBytes(const std::string& path);
// Writes `bytes` as the whole file, creating its directories first.
void writeBytes(const std::string& path, const std::string& bytes);

}  // namespace kel::test
