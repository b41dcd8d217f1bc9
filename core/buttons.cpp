/*
 * Adds the buttons' configured click values to the fields their base class describes, an unset
 * type as null.
 */
#include "core/buttons.h"

#include <nlohmann/json.hpp>

void ButtonClickEvent::describe(nlohmann::json& fields) const {
    Button::describe(fields);
    fields["type"] = type ? nlohmann::json(*type) : nlohmann::json(nullptr);
    fields["value"] = value;
}

void SceneButton::describe(nlohmann::json& fields) const {
    Button::describe(fields);
    fields["navigationScene"] = navigationScene;
}
