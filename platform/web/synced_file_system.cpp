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

void SyncedFileSystem::rename(const std::string& from, const std::string& to) {
    LocalFileSystem::rename(from, to);
    kelvoro_file_saved(to.c_str());
}

void SyncedFileSystem::renameCached(const std::string& from, const std::string& to) {
    LocalFileSystem::renameCached(from, to);
    kelvoro_sync_storage();
}

void SyncedFileSystem::remove(const std::string& path) noexcept {
    if (!exists(path)) return;
    LocalFileSystem::remove(path);
    kelvoro_file_removed(path.c_str());
}

}  // namespace kel::web
