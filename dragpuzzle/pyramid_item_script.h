#pragma once
#include <nlohmann/json_fwd.hpp>

#include "dragpuzzle/pyramid_item_data.h"
#include "platform/engine/event.h"
#include "platform/engine/scene_object.h"

// An item of a pyramid. It clicks on a single touch that begins inside its hit area
// (its circle collider's square, grown to a fingertip's size) while its row is the
// active one; the first single touch after its row
// became active only re-arms it. Once picked it never clicks again.
class PyramidItemScript : public kel::Cloneable<PyramidItemScript, kel::ScriptComponent> {
public:
    using ClickEventHandler = kel::Event<PyramidItemScript, PyramidItemlClickEventArgs>;
    ClickEventHandler clickEventHandler;
    int active_row_index = 0;

    void update() override;
    bool updatesOnlyWhenATouchBegins() const override { return true; }
    void describe(nlohmann::json& fields) const override;
    bool takesTouches() const override { return !picked_ && active_row_index == item_data_.getRow(); }

    const PyramidItemData& item_data() const { return item_data_; }
    void item_data(PyramidItemData data) { item_data_ = std::move(data); }
    void setActiveRowIndex(int active_index) {
        allow_to_click = false;
        active_row_index = active_index;
    }
    // The game took this item: it is on its way to the line or stands on it.
    void setPicked() { picked_ = true; }
    bool isPicked() const { return picked_; }
    bool allowToClick() const { return allow_to_click; }

private:
    PyramidItemData item_data_;
    bool allow_to_click = true;
    bool picked_ = false;
};
