#pragma once
#include <string>

namespace kel {
class FileSystem;
}

// Replaces the file at `path` (in the directory `dir`, made when it is missing) by
// `bytes`: they go to a temporary file beside it, which is then renamed over it, so
// the file is always the old one or the new one, whole. Throws std::runtime_error
// when the file system fails, once the temporary file has been removed.
void replaceFileSafely(kel::FileSystem& files, const std::string& dir, const std::string& path,
                       const std::string& bytes);
