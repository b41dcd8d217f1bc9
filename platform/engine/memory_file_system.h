#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/engine/file_system.h"

namespace kel {

// Files kept in memory only, for a game that has nowhere to save: progress lasts
// while the process runs.
class MemoryFileSystem : public FileSystem {
public:
    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    FileError createDirectories(const std::string& path) override;
    FileRead readAll(const std::string& path, std::size_t maxBytes) const override;
    FileError writeAll(const std::string& path, const std::string& bytes) override;
    FileError rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) noexcept override;

private:
    std::map<std::string, std::string> files_;
    std::set<std::string> directories_;
};

}  // namespace kel
