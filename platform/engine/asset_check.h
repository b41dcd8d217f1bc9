#pragma once
#include <string>

namespace kel {

// Checks every file listed in <directory>/manifest.txt (one file name a line): it must
// exist and start like a PNG or WAV file. Throws AssetError naming the first bad file.
void verifyAssets(const std::string& directory);

}  // namespace kel
