#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kel::web {

// The page's assets in packs: what the menu draws (and the sounds) come with the page;
// the other shared assets are the pack "shared", and each game's folder of assets a
// pack of its own (pack-<name>.data beside the page), fetched the first time one of a
// game's scenes loads, with the page's loading bar when it takes a while.
//
// Whether the pack `name` is at hand in `assetDirectory`: the first call starts its
// download and later calls tell when it has come; its files (the assets whose names
// `inPack` takes) are then checked against the asset list (throws AssetError naming a
// bad one).
bool packReady(const std::string& assetDirectory, const std::string& name,
               const std::function<bool(std::string_view asset)>& inPack);

}  // namespace kel::web
