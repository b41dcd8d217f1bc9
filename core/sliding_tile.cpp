/*
 * Raises a click carrying the tile's number and cell when a lone touch begins on it, and reports
 * its fields as JSON.
 */
#include "core/sliding_tile.h"

#include <nlohmann/json.hpp>

#include "core/touch_hit_test.h"

void SlidingTile::update() {
    if (!takesTouches()) return;
    if (!singleTouchBeganOn(object()) || clickEventHandler.empty()) return;
    PullClickEventArgs args{num, column, row};
    clickEventHandler.raise(*this, args);
}

void SlidingTile::describe(nlohmann::json& fields) const {
    fields["num"] = num;
    fields["column"] = column;
    fields["row"] = row;
    fields["pullTag"] = pullTag;
}
