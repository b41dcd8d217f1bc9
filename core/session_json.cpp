/*
 * Reads single members out of a parsed board without throwing on bad data: each reader checks
 * presence and type before converting, and returns none on the first mismatch. The integer readers
 * share strictInt for the range check, and playCountFromJson combines them to rebuild the figures
 * that savedCount wrote.
 */
#include "core/session_json.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {

// Floats are refused even when whole, so 3.0 is not read as 3.
std::optional<int> strictInt(const nlohmann::json& v, long long min, long long max) {
    if (!v.is_number_integer()) return std::nullopt;
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        // Checked against max while still unsigned: 18446744073709551615 turned signed first would
        // become -1 and could pass a range that allows it.
        if (u > static_cast<unsigned long long>(max) || static_cast<long long>(u) < min) return std::nullopt;
        return static_cast<int>(u);
    }
    const auto i = v.get<long long>();
    if (i < min || i > max) return std::nullopt;
    return static_cast<int>(i);
}

}  // namespace

std::optional<int> intMember(const nlohmann::json& object, const char* key, int min, int max) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return strictInt(*it, min, max);
}

std::optional<bool> boolMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

std::optional<std::vector<int>> intsMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return std::nullopt;
    std::vector<int> out;
    out.reserve(it->size());
    for (const auto& v : *it) {
        const auto i = strictInt(v, INT_MIN, INT_MAX);
        // One bad element refuses the whole array, so positions never shift.
        if (!i) return std::nullopt;
        out.push_back(*i);
    }
    return out;
}

nlohmann::json savedCount(const PlayCount& count, bool moveRunning) {
    // With 12 moves made and a thirteenth still sliding, 13 is written.
    return {{"moves", count.moves + (moveRunning ? 1 : 0)}, {"seconds", count.elapsed_seconds}, {"running", count.running}};
}

std::optional<PlayCount> playCountFromJson(const nlohmann::json& board) {
    if (!board.is_object()) return std::nullopt;
    const auto it = board.find("count");
    if (it == board.end()) return std::nullopt;
    // If count is not an object, this reads as none, which the test below catches before it looks
    // at seconds.
    const auto moves = intMember(*it, "moves", 0, INT_MAX);
    const auto running = boolMember(*it, "running");
    const auto seconds = it->find("seconds");
    // Seconds may be whole or fractional: 12 and 12.5 both pass.
    if (!moves || !running || seconds == it->end() || !seconds->is_number()) return std::nullopt;
    const double s = seconds->get<double>();
    if (!std::isfinite(s) || s < 0) return std::nullopt;
    PlayCount count;
    count.moves = *moves;
    count.elapsed_seconds = s;
    count.running = *running;
    return count;
}
