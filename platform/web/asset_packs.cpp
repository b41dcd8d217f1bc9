#include "platform/web/asset_packs.h"

#include <emscripten.h>

#include <map>

#include "platform/engine/asset_check.h"

namespace kel::web {

namespace {

// clang-format off
EM_JS(void, kelvoro_fetch_pack, (const char* folder), { Module.fetchPack(UTF8ToString(folder)); });
EM_JS(int, kelvoro_pack_arrived, (const char* folder), { return Module.packArrived(UTF8ToString(folder)) ? 1 : 0; });
// clang-format on

enum class Pack { absent, coming, ready };

}  // namespace

bool packReady(const std::string& assetDirectory, const std::string& folder) {
    static std::map<std::string, Pack> packs;
    Pack& pack = packs[folder];
    if (pack == Pack::ready) return true;
    if (pack == Pack::absent) {
        pack = Pack::coming;
        kelvoro_fetch_pack(folder.c_str());
    }
    if (!kelvoro_pack_arrived(folder.c_str())) return false;
    const std::string prefix = folder + "/";
    verifyAssets(assetDirectory, [&](std::string_view name) { return name.starts_with(prefix); });
    pack = Pack::ready;
    return true;
}

}  // namespace kel::web
