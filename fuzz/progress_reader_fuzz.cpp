// libFuzzer target: the progress reader on any text. It must never crash, hang or
// overflow, and a level it reads must come back unchanged from the file a save writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/progress_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {ProgressFiles::NUMIM_KEY, ProgressFiles::DRAG_KEY}) {
        bool outOfRange = false;
        const auto level = readProgressLevel(text, key, &outOfRange);
        if (!level) continue;
        if (outOfRange && *level != 0) std::abort();
        if (readProgressLevel(progressFileText(key, *level), key) != level) std::abort();
    }
    return 0;
}
