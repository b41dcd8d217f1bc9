#include "core/progress_files.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <regex>

#include <nlohmann/json.hpp>

#include "core/game_model.h"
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

int truncated(double value) {
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return 0;
    return static_cast<int>(std::trunc(value));
}

int levelOf(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto v = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                  : static_cast<double>(value.get<std::int64_t>());
        return truncated(v);
    }
    if (value.is_number_float()) return truncated(value.get<double>());
    if (value.is_string()) {
        static const std::regex number(R"(\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*)");
        const std::string& s = value.get_ref<const std::string&>();
        if (std::regex_match(s, number)) return truncated(std::stod(s));
    }
    return 0;
}

void report(const std::exception& e) { std::cerr << "kelvoro: progress not saved or read: " << e.what() << '\n'; }

}  // namespace

std::string progressFileText(const std::string& key, int level) {
    return kByteOrderMark + nlohmann::json{{key, level}}.dump();
}

std::optional<int> readProgressLevel(const std::string& text, const std::string& key) {
    const nlohmann::json root = nlohmann::json::parse(withoutMarks(text), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto it = root.find(key);
    return it == root.end() ? 0 : levelOf(*it);
}

int playableLevel(int stored) { return stored < 1 ? 1 : stored; }

void saveProgressLevel(kel::Engine& engine, const std::string& fileName, const std::string& key, int level) {
    const std::string dir = directoryOf(engine);
    const std::string path = dir + "/" + fileName;
    try {
        kel::FileSystem& files = engine.files();
        if (!files.isDirectory(dir)) files.createDirectories(dir);
        const std::string temporary = path + ".new";
        files.writeAll(temporary, progressFileText(key, level));
        files.rename(temporary, path);
        engine.trace().event("save", {{"file", fileName}, {"level", level}});
    } catch (const std::exception& e) {
        report(e);
    }
}

int loadProgressLevel(kel::Engine& engine, const std::string& fileName, const std::string& key) {
    const std::string dir = directoryOf(engine);
    const std::string path = dir + "/" + fileName;
    int level = 1;
    try {
        kel::FileSystem& files = engine.files();
        if (!files.isDirectory(dir)) files.createDirectories(dir);
        if (!files.exists(path)) {
            saveProgressLevel(engine, fileName, key, 1);
        } else if (auto stored = readProgressLevel(files.readAll(path), key)) {
            level = *stored;
        }
    } catch (const std::exception& e) {
        report(e);
    }
    engine.trace().event("load", {{"file", fileName}, {"level", level}});
    return level;
}
