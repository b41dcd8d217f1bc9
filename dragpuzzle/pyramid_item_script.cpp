/*
 * Turns a beginning single touch into a click event that carries a copy of the item's record, and
 * lists the item's state.
 */
#include "dragpuzzle/pyramid_item_script.h"

#include <nlohmann/json.hpp>

#include "core/touch_hit_test.h"
#include "platform/engine/engine.h"

void PyramidItemScript::update() {
    const auto point = singleTouchBegan(engine());
    if (!point) return;
    // setActiveRowIndex clears this flag, so a touch that opens a row does not also click an item
    // there whose update runs later.
    if (!allow_to_click) {
        allow_to_click = true;  // this touch, wherever it is, re-arms the item
        return;
    }
    if (!takesTouches() || engine().touchTargetAt(*point) != &object() || clickEventHandler.empty()) return;
    PyramidItemlClickEventArgs args{item_data_};
    clickEventHandler.raise(*this, args);
}

void PyramidItemScript::describe(nlohmann::json& fields) const {
    fields["pyramid_name"] = item_data_.getPyramidName();
    fields["row"] = item_data_.getRow();
    fields["type_index"] = item_data_.getTypeIndex();
    fields["active_row_index"] = active_row_index;
    fields["allow_to_click"] = allow_to_click;
    fields["picked"] = picked_;
}
