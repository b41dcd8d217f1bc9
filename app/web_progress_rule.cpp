// The game's progress rule for the page's storage (platform/web/shell/storage.js):
// when another tab stored a file since this page last read it, whether that file wins
// over the one this page just saved (core/progress_merge.h).
#include <emscripten.h>

#include <optional>
#include <string>

#include "core/progress_merge.h"

extern "C" EMSCRIPTEN_KEEPALIVE int kelvoro_stored_progress_wins(const char* fileName, const char* stored,
                                                                 const char* ours, int hasBase, const char* base) {
    const std::optional<std::string> last = hasBase ? std::optional<std::string>(base) : std::nullopt;
    return storedProgressWins(fileName, stored, ours, last) ? 1 : 0;
}
