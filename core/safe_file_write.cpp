#include "core/safe_file_write.h"

#include "platform/engine/file_system.h"

void replaceFileSafely(kel::FileSystem& files, const std::string& dir, const std::string& path,
                       const std::string& bytes) {
    if (!files.isDirectory(dir)) files.createDirectories(dir);
    const std::string temporary = path + ".new";
    try {
        files.writeAll(temporary, bytes);
        files.rename(temporary, path);
    } catch (const std::exception&) {
        files.remove(temporary);
        throw;
    }
}
