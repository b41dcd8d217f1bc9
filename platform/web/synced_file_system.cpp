#include "platform/web/synced_file_system.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, kelvoro_sync_storage, (), {
    Module.syncStorage();
});
// clang-format on

}  // namespace

namespace kel::web {

void SyncedFileSystem::rename(const std::string& from, const std::string& to) {
    LocalFileSystem::rename(from, to);
    kelvoro_sync_storage();
}

void SyncedFileSystem::renameCached(const std::string& from, const std::string& to) {
    LocalFileSystem::renameCached(from, to);
    kelvoro_sync_storage();
}

void SyncedFileSystem::remove(const std::string& path) noexcept {
    if (!exists(path)) return;
    LocalFileSystem::remove(path);
    kelvoro_sync_storage();
}

}  // namespace kel::web
