#pragma once
#include <nlohmann/json_fwd.hpp>

namespace kel {

class Engine;

// The inspector line: the scene's name and every live object in creation order,
// with its place, sprite, collider and the state fields of its scripts.
nlohmann::ordered_json inspect(const Engine& engine);

// A float as the shortest decimal that reads back as the same float (0.843f gives 0.843).
double shortest(float value);
// The same by printing with ever more digits, for C++ libraries that cannot print
// floats with std::to_chars.
double shortestByRoundTrip(float value);

}  // namespace kel
