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

// A rename over a file leaves the replaced file's entry in Emscripten's table of names,
// and removing the new file later brings the old one back. So the old file goes first:
// in the page's memory nothing can stop between the two, and the browser's storage
// only gets the file once it is whole.
void SyncedFileSystem::rename(const std::string& from, const std::string& to) {
    if (exists(to)) LocalFileSystem::remove(to);
    LocalFileSystem::rename(from, to);
    kelvoro_file_saved(to.c_str());
}

void SyncedFileSystem::remove(const std::string& path) noexcept {
    if (!exists(path)) return;
    LocalFileSystem::remove(path);
    kelvoro_file_removed(path.c_str());
}

}  // namespace kel::web
