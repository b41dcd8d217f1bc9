/*
 * Holds each file's bytes as a string in a map and directory paths in a set. Both are looked up by
 * the exact path text, with no normalising. Operations that can fail return a message, and an
 * empty optional means success.
 */
#include "platform/engine/memory_file_system.h"

namespace kel {

bool MemoryFileSystem::exists(const std::string& path) const {
    return files_.count(path) != 0 || directories_.count(path) != 0;
}

bool MemoryFileSystem::isDirectory(const std::string& path) const { return directories_.count(path) != 0; }

FileError MemoryFileSystem::createDirectories(const std::string& path) {
    if (files_.count(path)) return "cannot create directory " + path + ": a file is in the way";
    directories_.insert(path);
    return std::nullopt;
}

FileRead MemoryFileSystem::readAll(const std::string& path, std::size_t maxBytes) const {
    const auto it = files_.find(path);
    if (it == files_.end()) return {std::nullopt, "cannot read " + path + ": No such file or directory"};
    // Too large a file gives neither bytes nor an error, which sets it apart from a missing one;
    // exactly maxBytes is still read.
    if (it->second.size() > maxBytes) return {};
    return {it->second, std::nullopt};
}

FileError MemoryFileSystem::writeAll(const std::string& path, const std::string& bytes) {
    if (directories_.count(path)) return "cannot write " + path + ": it is a directory";
    files_[path] = bytes;
    return std::nullopt;
}

FileError MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    const auto it = files_.find(from);
    if (it == files_.end()) return "cannot replace " + to + ": No such file or directory";
    // Inserting into a std::map leaves `it` valid, so the old entry can still be erased.
    files_[to] = std::move(it->second);
    files_.erase(it);
    return std::nullopt;
}

// A path that is not a file is ignored.
void MemoryFileSystem::remove(const std::string& path) noexcept { files_.erase(path); }

}  // namespace kel
