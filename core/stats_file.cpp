/*
 * Turns the table of bests into the file's text and back, and loads and saves it without replacing
 * a file that could not be read. Two sets of paths, shared by loads and saves, last as long as the
 * program: one makes a save leave an unreadable file alone, the other holds back repeated damage
 * reports. A load tells apart a missing, an unreadable, a damaged and a good file, and updates
 * both sets accordingly.
 */
#include "core/stats_file.h"

#include <iostream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "core/progress_files.h"
#include "core/safe_file_write.h"
#include "platform/engine/engine.h"

namespace {

const std::string kStatsByteOrderMark = "\xEF\xBB\xBF";

std::string pathOf(const kel::Engine& engine) {
    return engine.dataDirectory() + GameModel::data_dir_path + "/" + kStatsFile;
}

// Files that exist but could not be read, kept until a load reads them; and damaged
// files already reported, so that each costs one line until it is replaced.
std::set<std::string>& keptStatsFiles() {
    static std::set<std::string> kept;
    return kept;
}
std::set<std::string>& reportedStatsFiles() {
    static std::set<std::string> reported;
    return reported;
}

// Gives nullopt for a missing field, a fraction, a negative number or one above kLargest. Without
// the range check 4294967297 would be narrowed to 1 by the last cast.
std::optional<int> figure(const nlohmann::json& entry, const char* name) {
    constexpr std::uint64_t kLargest = 2147483647;
    const auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
    // An unsigned value is compared before it is read as signed, because a huge one could come out
    // negative there.
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > kLargest : it->get<std::int64_t>() < 0)
        return std::nullopt;
    const std::int64_t value = it->get<std::int64_t>();
    if (value > static_cast<std::int64_t>(kLargest)) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::string bestsFileText(const BestTable& bests) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const auto& [key, best] : bests) {
        // Half-filled bests are left out: readBests rejects the whole table for one incomplete
        // entry.
        if (!best.moves || !best.seconds) continue;
        table[key] = {{"moves", *best.moves}, {"seconds", *best.seconds}};
    }
    return kStatsByteOrderMark + nlohmann::ordered_json{{"bests", table}}.dump();
}

std::optional<BestTable> readBests(const std::string& text) {
    const std::string body = text.compare(0, kStatsByteOrderMark.size(), kStatsByteOrderMark) == 0
                                 ? text.substr(kStatsByteOrderMark.size())
                                 : text;
    // With exceptions off, bad JSON comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto bests = root.find("bests");
    if (bests == root.end() || !bests->is_object()) return std::nullopt;
    BestTable table;
    for (const auto& [key, entry] : bests->items()) {
        if (!entry.is_object()) return std::nullopt;
        const auto moves = figure(entry, "moves");
        const auto seconds = figure(entry, "seconds");
        if (!moves || !seconds) return std::nullopt;
        table[key] = Best{moves, seconds};
    }
    return table;
}

BestTable loadBests(kel::Engine& engine) {
    const std::string path = pathOf(engine);
    kel::FileSystem& files = engine.files();
    if (!files.exists(path)) {
        keptStatsFiles().erase(path);
        return {};
    }
    const kel::FileRead read = files.readAll(path, kMaxProgressFileBytes);
    if (read.error) {
        // The file may have vanished between the first check and the read; only one still there
        // has to be protected.
        if (files.exists(path)) keptStatsFiles().insert(path);
        std::cerr << "kelvoro: bests not read, keeping the file: " << *read.error << '\n';
        return {};
    }
    keptStatsFiles().erase(path);
    // A read with neither an error nor bytes counts as damaged.
    if (const auto table = read.bytes ? readBests(*read.bytes) : std::nullopt) {
        reportedStatsFiles().erase(path);
        return *table;
    }
    // The insert succeeds only the first time, which gives the one line per damaged file.
    if (reportedStatsFiles().insert(path).second)
        std::cerr << "kelvoro: " << path << " is damaged: no bests until the next one replaces it\n";
    return {};
}

void saveBests(kel::Engine& engine, const BestTable& bests) {
    const std::string dir = engine.dataDirectory() + GameModel::data_dir_path;
    const std::string path = pathOf(engine);
    kel::FileSystem& files = engine.files();
    // If the unreadable file has been removed since, nothing is left to protect and the save goes
    // ahead.
    if (keptStatsFiles().count(path) && files.exists(path)) {
        std::cerr << "kelvoro: bests not saved: " << path << " could not be read and is kept as it is\n";
        return;
    }
    // A successful save forgets the damage report, so that later damage is reported again.
    if (const kel::FileError error = replaceFileSafely(files, dir, path, bestsFileText(bests)))
        std::cerr << "kelvoro: bests not saved: " << *error << '\n';
    else
        reportedStatsFiles().erase(path);
}
