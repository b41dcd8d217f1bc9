/*
 * Adds the picture's index to the fields that TouchButton describes.
 */
#include "imagepuzzle/image_puzzle_image_select_script.h"

#include <nlohmann/json.hpp>

void ImagePuzzleImageSelectScript::describe(nlohmann::json& fields) const {
    TouchButton::describe(fields);
    fields["imgIndex"] = imgIndex;
}
