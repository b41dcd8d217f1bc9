#include "platform/web/asset_packs.h"

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <string_view>

#include "platform/engine/asset_check.h"

namespace kel::web {

namespace {

// clang-format off
EM_JS(void, kelvoro_fetch_pack, (const char* folder), { Module.fetchPack(UTF8ToString(folder)); });
EM_JS(int, kelvoro_pack_arrived, (const char* folder), { return Module.packArrived(UTF8ToString(folder)) ? 1 : 0; });
// The bytes of a file a pack brought (the page keeps them as its files take them),
// copied to `into` if they fit in `capacity`: their count, or -1 for no such file. The
// page lets go of them once read.
EM_JS(double, kelvoro_pack_file, (const char* path, unsigned char* into, double capacity), {
    const bytes = Module.packFile(UTF8ToString(path));
    if (!bytes) return -1;
    if (bytes.length <= capacity) HEAPU8.set(bytes, into);
    return bytes.length;
});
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
    // The pack's files are checked from the bytes the page holds: reading each through
    // the file system costs several calls into the page's script a file.
    static const std::string list = readAssetList(assetDirectory);
    verifyAssetsInMemory(list, assetDirectory, inPack, [&](std::string_view asset, unsigned char* into, std::size_t capacity) {
        const std::string path = assetDirectory + "/" + std::string(asset);
        return static_cast<std::int64_t>(kelvoro_pack_file(path.c_str(), into, static_cast<double>(capacity)));
    });
    pack = Pack::ready;
    return true;
}

}  // namespace kel::web
