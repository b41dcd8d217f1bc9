#include "core/progress_files.h"

#include <cctype>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "core/progress_merge.h"
#include "core/safe_file_write.h"
#include "platform/engine/decimal_number.h"
#include "platform/engine/engine.h"

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

std::string directoryOf(const kel::Engine& engine) { return engine.dataDirectory() + GameModel::data_dir_path; }

// Removes byte-order marks that stand outside strings.
std::string withoutMarks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
        } else if (text.compare(i, kByteOrderMark.size(), kByteOrderMark) == 0) {
            i += kByteOrderMark.size() - 1;
        } else {
            out += c;
            if (c == '"') inString = true;
        }
    }
    return out;
}

bool fitsInt(double value) { return std::isfinite(value) && value < 2147483648.0 && value > -2147483649.0; }

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A numeric string: a decimal number with optional spaces around it.
std::optional<double> numberIn(std::string_view s) {
    std::size_t from = 0, to = s.size();
    while (from < to && isSpace(s[from])) ++from;
    while (to > from && isSpace(s[to - 1])) --to;
    return kel::parseDecimal(s.substr(from, to - from));
}

// A member value by the reading rules. `outOfRange` is set for a number that no int holds.
int levelOf(const nlohmann::json& value, bool& outOfRange) {
    double v = 0;
    if (value.is_number_unsigned()) v = static_cast<double>(value.get<std::uint64_t>());
    else if (value.is_number_integer()) v = static_cast<double>(value.get<std::int64_t>());
    else if (value.is_number_float()) v = value.get<double>();
    else if (!value.is_string()) return 0;
    else if (const auto number = numberIn(value.get_ref<const std::string&>())) v = *number;
    else return 0;
    outOfRange = !fitsInt(v);
    return outOfRange ? 0 : static_cast<int>(std::trunc(v));
}

// Files that exist but could not be read. A save leaves them as they are, so that a
// level that could not be read this time is not lost; a successful read frees them.
std::set<std::string>& keptFiles() {
    static std::set<std::string> kept;
    return kept;
}

// What this process knows of each progress file beyond its text.
struct FileMemory {
    std::optional<int> base;     // the level last read from or written to the file
    std::optional<int> unsaved;  // the level of a save that could not be stored
};

FileMemory& memoryOf(const std::string& path) {
    static std::map<std::string, FileMemory> files;
    return files[path];
}

// The level the file holds now, if it can be read and holds an object.
std::optional<int> storedLevel(const kel::FileSystem& files, const std::string& path, const std::string& key) {
    if (!files.exists(path)) return std::nullopt;
    const kel::FileRead read = files.readAll(path, kMaxProgressFileBytes);
    return read.bytes ? readProgressLevel(*read.bytes, key) : std::nullopt;
}

void report(const std::string& error) { std::cerr << "kelvoro: progress not saved or read: " << error << '\n'; }

}  // namespace

std::string progressFileText(const std::string& key, int level) {
    return kByteOrderMark + nlohmann::json{{key, level}}.dump();
}

std::optional<int> readProgressLevel(const std::string& text, const std::string& key, bool* outOfRange) {
    const nlohmann::json root = nlohmann::json::parse(withoutMarks(text), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto it = root.find(key);
    bool tooLarge = false;
    const int level = it == root.end() ? 0 : levelOf(*it, tooLarge);
    if (outOfRange) *outOfRange = tooLarge;
    return level;
}

int playableLevel(int stored) { return stored < 1 ? 1 : stored; }

void saveProgressLevel(kel::Engine& engine, const std::string& fileName, const std::string& key, int level) {
    const std::string dir = directoryOf(engine);
    const std::string path = dir + "/" + fileName;
    kel::FileSystem& files = engine.files();
    FileMemory& memory = memoryOf(path);
    if (keptFiles().count(path) && files.exists(path)) {
        std::cerr << "kelvoro: progress not saved: " << path << " could not be read and is kept as it is\n";
        memory.unsaved = level;
        return;
    }
    kel::FileError error;
    if (!files.isDirectory(dir)) error = files.createDirectories(dir);
    if (!error) {
        const auto lock = files.lockFolder(dir);
        const ProgressRule* rule = progressRuleFor(fileName);
        const int merged = rule ? mergedLevel(*rule, storedLevel(files, path, key), level, memory.base) : level;
        error = replaceFileSafely(files, dir, path, progressFileText(key, merged));
        if (!error) {
            memory = {merged, std::nullopt};
            engine.trace().event("save", {{"file", fileName}, {"level", merged}});
        }
    }
    if (error) {
        report(*error);
        memory.unsaved = level;
    }
}

int peekProgressLevel(kel::Engine& engine, const std::string& fileName, const std::string& key) {
    const std::string path = directoryOf(engine) + "/" + fileName;
    if (!engine.files().exists(path)) return 1;
    const kel::FileRead read = engine.files().readAll(path, kMaxProgressFileBytes);
    if (read.error) return 1;
    const auto stored = read.bytes ? readProgressLevel(*read.bytes, key) : std::nullopt;
    return playableLevel(stored.value_or(1));
}

int loadProgressLevel(kel::Engine& engine, const std::string& fileName, const std::string& key) {
    const std::string dir = directoryOf(engine);
    const std::string path = dir + "/" + fileName;
    kel::FileSystem& files = engine.files();
    FileMemory& memory = memoryOf(path);
    const std::optional<int> lastKnown = memory.base;
    int level = 1;
    std::optional<int> stored;
    kel::FileError error;
    if (!files.isDirectory(dir)) error = files.createDirectories(dir);
    if (!error && !files.exists(path) && !memory.unsaved) {
        keptFiles().erase(path);
        saveProgressLevel(engine, fileName, key, 1);
    } else if (!error && files.exists(path)) {
        const kel::FileRead read = files.readAll(path, kMaxProgressFileBytes);
        error = read.error;
        if (!error) {
            keptFiles().erase(path);
            bool outOfRange = false;
            if ((stored = read.bytes ? readProgressLevel(*read.bytes, key, &outOfRange) : std::nullopt)) level = *stored;
            if (outOfRange) std::cerr << "kelvoro: the level in " << path << " is out of range and reads as 0\n";
            memory.base = stored;
        }
    }
    if (error) {
        if (files.exists(path)) {
            keptFiles().insert(path);
            std::cerr << "kelvoro: progress not read, playing level 1 and keeping the file: " << *error << '\n';
        } else {
            report(*error);
        }
    }
    // A level won but not stored stays in play until a save stores it, unless the
    // file now holds progress that supersedes it.
    if (memory.unsaved) {
        const ProgressRule* rule = progressRuleFor(fileName);
        level = rule ? mergedLevel(*rule, stored, *memory.unsaved, lastKnown) : *memory.unsaved;
        if (stored && level == *stored) memory.unsaved.reset();
    }
    engine.trace().event("load", {{"file", fileName}, {"level", level}});
    return level;
}
