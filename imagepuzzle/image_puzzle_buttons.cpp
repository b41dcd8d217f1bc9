/*
 * Adds a grid button's type and value to the fields Button itself describes.
 */
#include "imagepuzzle/image_puzzle_buttons.h"

#include <nlohmann/json.hpp>

void SelecImageSizeClickBase::describe(nlohmann::json& fields) const {
    Button::describe(fields);
    fields["click_type"] = click_type;
    fields["click_value"] = click_value;
}
