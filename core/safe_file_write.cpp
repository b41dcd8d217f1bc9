/*
 * Writes the bytes in full under a second name before renaming them onto the real path, so a
 * failed write leaves the existing file untouched.
 */
#include "core/safe_file_write.h"

kel::FileError replaceFileSafely(kel::FileSystem& files, const std::string& dir, const std::string& path,
                                 const std::string& bytes, Durability durability) {
    if (!files.isDirectory(dir))
        if (kel::FileError error = files.createDirectories(dir)) return error;
    const std::string temporary = path + ".new";
    const bool synced = durability == Durability::Synced;
    kel::FileError error = synced ? files.writeAll(temporary, bytes) : files.writeAllCached(temporary, bytes);
    // Skipped after a failed write, so partial bytes never reach path.
    if (!error) error = synced ? files.rename(temporary, path) : files.renameCached(temporary, path);
    if (error) files.remove(temporary);
    return error;
}
