#include "core/session_json.h"

#include <climits>

#include <nlohmann/json.hpp>

namespace {

std::optional<int> asInt(const nlohmann::json& v, long long min, long long max) {
    if (!v.is_number_integer()) return std::nullopt;
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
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
    return asInt(*it, min, max);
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
        const auto i = asInt(v, INT_MIN, INT_MAX);
        if (!i) return std::nullopt;
        out.push_back(*i);
    }
    return out;
}
