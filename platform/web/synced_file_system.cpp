#include "platform/web/synced_file_system.h"

#include <emscripten.h>
#include <unistd.h>

namespace {

// clang-format off
EM_JS(void, kelvoro_file_saved, (const char* path), {
    Module.fileSaved(UTF8ToString(path));
});

EM_JS(void, kelvoro_file_removed, (const char* path), {
    Module.fileRemoved(UTF8ToString(path));
});
// clang-format on

// The page's in-memory file system still finds a file that a rename replaced, by its
// name, once the new one is removed (an old session would come back). The old file is
// removed first: nothing runs in between, and the browser's copy is taken afterwards.
void removeReplaced(const std::string& to) { ::unlink(to.c_str()); }

}  // namespace

namespace kel::web {

void SyncedFileSystem::rename(const std::string& from, const std::string& to) {
    removeReplaced(to);
    LocalFileSystem::rename(from, to);
    kelvoro_file_saved(to.c_str());
}

void SyncedFileSystem::renameCached(const std::string& from, const std::string& to) {
    removeReplaced(to);
    LocalFileSystem::renameCached(from, to);
    kelvoro_file_saved(to.c_str());
}

void SyncedFileSystem::remove(const std::string& path) noexcept {
    if (!exists(path)) return;
    LocalFileSystem::remove(path);
    kelvoro_file_removed(path.c_str());
}

}  // namespace kel::web
