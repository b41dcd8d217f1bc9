#include "core/buttons.h"

#include <nlohmann/json.hpp>

void ButtonClickEvent::describe(nlohmann::json& fields) const {
    Button::describe(fields);
    fields["type"] = type ? nlohmann::json(*type) : nlohmann::json(nullptr);
    fields["value"] = value;
}

template <class Derived>
void SceneButton<Derived>::describe(nlohmann::json& fields) const {
    Button::describe(fields);
    fields["navigationScene"] = navigationScene;
}
template class SceneButton<NavigationButtonClickEvent>;
template class SceneButton<SelectSceneBtnScript>;

void Puzzle15SelectnumberClick::describe(nlohmann::json& fields) const {
    Button::describe(fields);
    fields["numTiles"] = numTiles;
    fields["action_tyle"] = action_tyle;
}

void SelecImageSizeClickBase::describe(nlohmann::json& fields) const {
    Button::describe(fields);
    fields["click_type"] = click_type;
    fields["click_value"] = click_value;
}
