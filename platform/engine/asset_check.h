#pragma once
#include <string>

namespace kel {

// Checks every asset listed in <directory>/manifest.txt, one "SIZE CRC32 NAME" a line
// (the size in bytes, the CRC-32 in hex, as the build writes them): each must be a
// regular file of that size and checksum. Throws AssetError naming the first bad file.
void verifyAssets(const std::string& directory);

}  // namespace kel
