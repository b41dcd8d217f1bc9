#pragma once
#include <optional>
#include <string>

#include "core/bests.h"

namespace kel {
class Engine;
}

// The bests of every board, in stats.json beside the progress files: a UTF-8
// byte-order mark and compact JSON, {"bests":{"puzzle15/4":{"moves":57,"seconds":83}}}.
// It follows the progress files' rules: written whole through a temporary file and a
// rename, read only as a regular file of at most 64 KiB.
inline constexpr const char* kStatsFile = "stats.json";

// The bests in the file; none when there is no file. A damaged file (not the format
// above) gives none, with one line on standard error, and is replaced at the next
// save. A file that exists but cannot be read gives none and is kept: saves leave it
// alone until a later load reads it.
BestTable loadBests(kel::Engine& engine);

// Replaces the file with one holding `bests`. A failure costs one line on standard
// error and removes the temporary file.
void saveBests(kel::Engine& engine, const BestTable& bests);

// The exact bytes of the file.
std::string bestsFileText(const BestTable& bests);
// The table in a file's text; nullopt when the text is damaged: not a JSON object with
// an object "bests" whose every member is {"moves":M,"seconds":S} with whole numbers
// from 0 up that an int holds.
std::optional<BestTable> readBests(const std::string& text);
