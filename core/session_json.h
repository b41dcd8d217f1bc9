#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Strict readers for the members of a saved board: a member that is missing, of
// another type or out of range reads as none, so a damaged file is refused whole.

// An integer member in [min, max].
std::optional<int> intMember(const nlohmann::json& object, const char* key, int min, int max);
std::optional<bool> boolMember(const nlohmann::json& object, const char* key);
// An array of integers that each fit an int.
std::optional<std::vector<int>> intsMember(const nlohmann::json& object, const char* key);
