/*
 * Drags a tile from press to release and reports where it was let go; the release itself does not
 * settle the tile, setStaticNewPosition does. setVariables has to run after the sprite got its
 * final scale, because it measures the width and height that the drag and the report use to find
 * the centre.
 */
#include "imagepuzzle/small_img_script.h"

#include <nlohmann/json.hpp>

#include "core/rounding.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/sprite_renderer.h"

void SmallImgScript::start() {
    const auto& sprite = object().get<kel::SpriteRenderer>()->sprite;
    if (sprite) resolutionInpixels = {sprite->rect.w, sprite->rect.h};
}

void SmallImgScript::onPointerPressed() {
    is_draging = true;
    // Draws the held tile over those at order 0, the value the release restores.
    object().get<kel::SpriteRenderer>()->order = 5;
}

void SmallImgScript::update() {
    if (!is_draging || !allow_to_move) return;
    const kel::Vec2 pointer = engine().input().pointerPosition();
    const kel::Vec3 p = engine().camera().screenToWorld({pointer.x, pointer.y, 0});
    const kel::Vec3 q = object().position();
    // Keeps the tile's centre under the pointer although its position is a corner: with a width of
    // 1 and the pointer at x = 2, the corner goes to 1.5.
    object().translate({p.x - q.x - img_unit_w * 0.5f, p.y - q.y - img_unit_h * 0.5f, 0});
}

void SmallImgScript::onPointerReleased() {
    is_draging = false;
    object().get<kel::SpriteRenderer>()->order = 0;
    if (mouseUpEventHandler.empty()) return;
    const kel::Vec3 p = object().position();
    // x_pos and y_pos do not change during the drag, so the receiver gets the resting place along
    // with the release point.
    ImageMouseUpEventArgs args{index, {x_pos, y_pos}, {p.x + img_unit_w * 0.5f, p.y + img_unit_h * 0.5f}, &object()};
    mouseUpEventHandler.raise(*this, args);
}

void SmallImgScript::setVariables(int index_, float x_pos_, float y_pos_) {
    index = index_;
    x_pos = x_pos_;
    y_pos = y_pos_;
    const auto bounds = object().get<kel::SpriteRenderer>()->bounds();
    img_unit_w = roundToDecimals(bounds ? bounds->width() : 0, 2);
    img_unit_h = roundToDecimals(bounds ? bounds->height() : 0, 2);
}

// Stores the position as the new resting place too, so the next release reports from here.
void SmallImgScript::setStaticNewPosition(kel::Vec2 new_pos) {
    object().setPosition({new_pos.x, new_pos.y, 0});
    x_pos = new_pos.x;
    y_pos = new_pos.y;
}

void SmallImgScript::describe(nlohmann::json& fields) const {
    fields["index"] = index;
    fields["x_pos"] = kel::shortest(x_pos);
    fields["y_pos"] = kel::shortest(y_pos);
    fields["is_draging"] = is_draging;
    fields["allow_to_move"] = allow_to_move;
    fields["img_unit_w"] = kel::shortest(img_unit_w);
    fields["img_unit_h"] = kel::shortest(img_unit_h);
}
