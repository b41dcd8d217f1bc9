/*
 * Gives scripts a default that adds no fields to the inspector.
 */
#include <nlohmann/json.hpp>

#include "platform/engine/component.h"

namespace kel {

void ScriptComponent::describe(nlohmann::json&) const {}

}  // namespace kel
