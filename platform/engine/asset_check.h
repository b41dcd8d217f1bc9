#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kel {

// Checks every asset listed in <directory>/manifest.txt, one "SIZE CRC32 NAME" a line
// (the size in bytes, the CRC-32 in hex, as the build writes them): each must be a
// regular file of that size and checksum. Throws AssetError naming the first bad file.
// With `wanted`, only the assets whose names it takes are checked.
void verifyAssets(const std::string& directory, const std::function<bool(std::string_view name)>& wanted = {});

// The text of <directory>/manifest.txt; throws AssetError when it cannot be read.
std::string readAssetList(const std::string& directory);

// Copies the bytes of the asset `name` into `into` when they fit in `capacity`, and
// returns how many it has; -1 when the asset is not at hand.
using AssetBytesReader = std::function<std::int64_t(std::string_view name, unsigned char* into, std::size_t capacity)>;

// The same check over assets held in memory (as a page holds the files it was sent),
// against the list's text `list` of `directory`: each wanted asset must be at hand with
// its size and checksum. Throws AssetError naming the first bad one.
void verifyAssetsInMemory(std::string_view list, const std::string& directory,
                          const std::function<bool(std::string_view name)>& wanted, const AssetBytesReader& read);

}  // namespace kel
