#pragma once
#include "platform/engine/file_system.h"

namespace kel::web {

// The in-memory file system of the page, whose data folder is kept in the browser's
// IndexedDB: every completed save (the rename that replaces a file) and every removal
// is stored at once, that file alone, in one transaction, so the stored file is the old
// one or the new one, never a part, and files this page did not save are left alone.
// The page loads the storage before the game starts (platform/web/shell/storage.js).
class SyncedFileSystem : public LocalFileSystem {
public:
    FileError rename(const std::string& from, const std::string& to) override;
    FileError renameCached(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) noexcept override;
};

}  // namespace kel::web
