#pragma once
#include <string>

#include "platform/engine/file_system.h"

// Synced: the call returns once the device holds the new file. Cached: it leaves that to
// the system, which a killed process cannot tear either; a power cut may keep the old
// file, or none. For files that may be lost but must never be read in part.
enum class Durability { Synced, Cached };

// Replaces the file at `path` (in the directory `dir`, made when it is missing) by
// `bytes`: they go to a temporary file beside it, which is then renamed over it, so
// the file is always the old one or the new one, whole. When the file system fails,
// the temporary file is removed and the error returned.
[[nodiscard]] kel::FileError replaceFileSafely(kel::FileSystem& files, const std::string& dir, const std::string& path,
                       const std::string& bytes, Durability durability = Durability::Synced);
