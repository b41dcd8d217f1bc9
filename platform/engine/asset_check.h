#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kel {

// Checks every asset listed in <directory>/manifest.txt, one "SIZE CRC32 NAME" a line
// (the size in bytes, the CRC-32 in hex, as the build writes them): each must be a
// regular file of that size and checksum. Throws AssetError naming the first bad file.
// With `wanted`, only the assets whose names it takes are checked.
void verifyAssets(const std::string& directory, const std::function<bool(std::string_view name)>& wanted = {});

}  // namespace kel
