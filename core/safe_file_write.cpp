#include "core/safe_file_write.h"

#include "platform/engine/file_system.h"

void replaceFileSafely(kel::FileSystem& files, const std::string& dir, const std::string& path,
                       const std::string& bytes, Durability durability) {
    if (!files.isDirectory(dir)) files.createDirectories(dir);
    const std::string temporary = path + ".new";
    try {
        if (durability == Durability::Synced) {
            files.writeAll(temporary, bytes);
            files.rename(temporary, path);
        } else {
            files.writeAllCached(temporary, bytes);
            files.renameCached(temporary, path);
        }
    } catch (const std::exception&) {
        files.remove(temporary);
        throw;
    }
}
