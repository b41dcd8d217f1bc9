#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/play_count.h"

// Strict readers for the members of a saved board: a member that is missing, of
// another type or out of range reads as none, so a damaged file is refused whole.

// An integer member in [min, max].
std::optional<int> intMember(const nlohmann::json& object, const char* key, int min, int max);
std::optional<bool> boolMember(const nlohmann::json& object, const char* key);
// An array of integers that each fit an int.
std::optional<std::vector<int>> intsMember(const nlohmann::json& object, const char* key);

// A board's figures as kept: {"moves":n,"seconds":s,"running":b}. A move still running
// counts as made, as the board's value holds it made.
nlohmann::json savedCount(const PlayCount& count, bool moveRunning);
// The figures under "count" of a saved board: moves from 0, seconds finite from 0.
std::optional<PlayCount> playCountFromJson(const nlohmann::json& board);
