#pragma once
#include <string>

namespace kel::web {

// The page's assets in packs: the menu's and the shared ones come with the page; each
// game's folder of assets is a pack of its own (pack-<folder>.data beside the page),
// fetched the first time one of its scenes loads, with the page's loading bar when it
// takes a while.
//
// Whether the pack of `folder` is at hand in `assetDirectory`: the first call starts its
// download and later calls tell when it has come; its files are then checked against the
// asset list (throws AssetError naming a bad one).
bool packReady(const std::string& assetDirectory, const std::string& folder);

}  // namespace kel::web
