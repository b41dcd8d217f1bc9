#include "platform/web/synced_file_system.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, kelvoro_file_saved, (const char* path), {
    Module.fileSaved(UTF8ToString(path));
});

EM_JS(void, kelvoro_file_removed, (const char* path), {
    Module.fileRemoved(UTF8ToString(path));
});
// clang-format on

}  // namespace

namespace kel::web {

FileError SyncedFileSystem::rename(const std::string& from, const std::string& to) {
    // The page's file system keeps a file that a rename replaced findable by its name,
    // and it comes back when the new one is removed (a finished game's session would
    // then be stored again). Removing it first leaves nothing behind; these files live
    // in memory, where nothing can stop between the two steps.
    LocalFileSystem::remove(to);
    FileError error = LocalFileSystem::rename(from, to);
    if (!error) kelvoro_file_saved(to.c_str());
    return error;
}

FileError SyncedFileSystem::renameCached(const std::string& from, const std::string& to) {
    LocalFileSystem::remove(to);  // as in rename()
    FileError error = LocalFileSystem::renameCached(from, to);
    if (!error) kelvoro_file_saved(to.c_str());
    return error;
}

void SyncedFileSystem::remove(const std::string& path) noexcept {
    if (!exists(path)) return;
    LocalFileSystem::remove(path);
    kelvoro_file_removed(path.c_str());
}

}  // namespace kel::web
