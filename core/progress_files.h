#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace kel {
class Engine;
class SceneObject;
}

// The player's progress: one small JSON file per game with levels, in
// <data directory>/Kelvoro/. Each holds one member, written compactly after a
// UTF-8 byte-order mark: {"drag_puzzle_level":3}.
struct ProgressFiles {
    static constexpr const char* DRAG_FILE = "drag_puzzle_data.json";
    static constexpr const char* DRAG_KEY = "drag_puzzle_level";
    static constexpr const char* IMAGE_FILE = "image_puzzle_data.json";
    static constexpr const char* IMAGE_KEY = "imgage_puzzle_level";
    static constexpr const char* NUMIM_FILE = "numim_puzzle_data.json";
    static constexpr const char* NUMIM_KEY = "level";
    // The pictures whose unlocking the picture files count; after the last, the
    // count starts again at 1.
    static constexpr int IMAGE_PICTURES = 12;
    static constexpr int NUMIM_PICTURES = 9;
};

// The most a progress file is read of: a longer file reads as holding no object.
inline constexpr std::size_t kMaxProgressFileBytes = 64 * 1024;

// The level stored under `key`, creating the directory and the file (with level 1)
// when they are missing. A file that does not hold a JSON object (or is longer than
// kMaxProgressFileBytes) reads as level 1 and is left for the next save to replace.
// When the file system fails, the error goes to standard error as one line and the
// level is 1; a file that exists but could not be read (not a regular file, no
// permission, an I/O error) is then kept: saves leave it alone until a load reads it.
// A level that an earlier save of this process could not store is merged in (as
// core/progress_merge.h says), so a failed save never costs the level won.
int loadProgressLevel(kel::Engine& engine, const std::string& fileName, const std::string& key);

// The level a game would play with by the file as it is now (1 where loadProgressLevel
// would play 1), reading only: nothing is created, written or traced.
int peekProgressLevel(kel::Engine& engine, const std::string& fileName, const std::string& key);

// Stores `level`, merged with what the file holds now (core/progress_merge.h), so
// that a save of another process since this one's last read is not rolled back.
// Saves to one folder take turns (the folder is locked from the read to the rename).
// The new text goes to a temporary file that is then renamed over the old one, so the
// file is always either the old or the new one, whole. When the file system fails,
// one line goes to standard error, the temporary file is removed, the level is kept
// for the next load and save, and the game goes on.
void saveProgressLevel(kel::Engine& engine, const std::string& fileName, const std::string& key, int level);

// The exact bytes of a progress file.
std::string progressFileText(const std::string& key, int level);

// The level under `key` in a file's text by the reading rules: the last of duplicate
// keys counts; numbers and numeric strings are truncated toward zero; anything else
// (and a missing key) is 0. Byte-order marks between tokens are ignored. Returns
// nullopt when the text is not a JSON object. A number that no int holds reads as 0
// and sets `outOfRange` when it is given.
std::optional<int> readProgressLevel(const std::string& text, const std::string& key, bool* outOfRange = nullptr);

// The level a game plays with: a stored level below 1 counts as 1.
int playableLevel(int stored);
