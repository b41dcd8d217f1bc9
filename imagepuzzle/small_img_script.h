#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/event.h"
#include "platform/engine/scene_object.h"

// What a released picture tile reports.
struct ImageMouseUpEventArgs {
    int index = 0;                           // the tile's cell index
    kel::Vec2 last_pos;                      // its resting position
    kel::Vec2 current_pos;                   // world position of its centre at the release
    kel::SceneObject* active_sprite = nullptr;  // the tile itself
};

// A tile of the picture swap puzzle: it follows the pointer while pressed (when
// allowed to move) and reports its release. Its position is its bottom-left corner.
class SmallImgScript : public kel::Cloneable<SmallImgScript, kel::ScriptComponent> {
public:
    using MouseUpEventHandler = kel::Event<SmallImgScript, ImageMouseUpEventArgs>;
    MouseUpEventHandler mouseUpEventHandler;

    void start() override;
    void update() override;
    void onPointerPressed() override;
    void onPointerReleased() override;
    bool takesTouches() const override { return allow_to_move; }
    void describe(nlohmann::json& fields) const override;

    void setVariables(int index_, float x_pos_, float y_pos_);
    void setStaticNewPosition(kel::Vec2 new_pos);
    kel::Vec2 getStaticLastPosition() const { return {x_pos, y_pos}; }
    void setAllowToMove(bool value) { allow_to_move = value; }
    int getIndex() const { return index; }
    void setIndex(int value) { index = value; }

private:
    int index = -1;
    float x_pos = -1;
    float y_pos = -1;
    bool is_draging = false;
    bool allow_to_move = true;
    kel::Vec2 resolutionInpixels;
    float img_unit_w = 0;
    float img_unit_h = 0;
};
