/*
 * Adds the tile count and action to the fields Button itself describes.
 */
#include "puzzle15/puzzle15_buttons.h"

#include <nlohmann/json.hpp>

void Puzzle15SelectnumberClick::describe(nlohmann::json& fields) const {
    Button::describe(fields);
    fields["numTiles"] = numTiles;
    fields["action_tyle"] = action_tyle;
}
