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

bool packReady(const std::string& assetDirectory, const std::string& name,
               const std::function<bool(std::string_view asset)>& inPack) {
    static std::map<std::string, Pack> packs;
    Pack& pack = packs[name];
    if (pack == Pack::ready) return true;
    if (pack == Pack::absent) {
        pack = Pack::coming;
        kelvoro_fetch_pack(name.c_str());
    }
    if (!kelvoro_pack_arrived(name.c_str())) return false;
    verifyAssets(assetDirectory, inPack);
    pack = Pack::ready;
    return true;
}

}  // namespace kel::web
