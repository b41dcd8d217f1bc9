#include "platform/engine/memory_file_system.h"

#include <stdexcept>

namespace kel {

bool MemoryFileSystem::exists(const std::string& path) const {
    return files_.count(path) != 0 || directories_.count(path) != 0;
}

bool MemoryFileSystem::isDirectory(const std::string& path) const { return directories_.count(path) != 0; }

void MemoryFileSystem::createDirectories(const std::string& path) {
    if (files_.count(path)) throw std::runtime_error("cannot create directory " + path + ": a file is in the way");
    directories_.insert(path);
}

std::optional<std::string> MemoryFileSystem::readAll(const std::string& path, std::size_t maxBytes) const {
    const auto it = files_.find(path);
    if (it == files_.end()) throw std::runtime_error("cannot read " + path + ": No such file or directory");
    if (it->second.size() > maxBytes) return std::nullopt;
    return it->second;
}

void MemoryFileSystem::writeAll(const std::string& path, const std::string& bytes) {
    if (directories_.count(path)) throw std::runtime_error("cannot write " + path + ": it is a directory");
    files_[path] = bytes;
}

void MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    const auto it = files_.find(from);
    if (it == files_.end()) throw std::runtime_error("cannot replace " + to + ": No such file or directory");
    files_[to] = std::move(it->second);
    files_.erase(it);
}

void MemoryFileSystem::remove(const std::string& path) noexcept { files_.erase(path); }

}  // namespace kel
