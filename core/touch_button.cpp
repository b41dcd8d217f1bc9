/*
 * Turns a touch or the back key into one click path: both end in click(), which lets the subclass
 * fill the arguments, traces the click and raises it to the listeners.
 */
#include "core/touch_button.h"

#include <nlohmann/json.hpp>

#include "core/touch_hit_test.h"
#include "platform/engine/engine.h"

void TouchButton::update() {
    if (!takesTouches_) return;
    if (const auto point = singleTouchBeganOn(object())) click(*point);
}

void TouchButton::onBackKey() {
    const kel::Vec3 centre = object().position();
    click({centre.x, centre.y});
}

void TouchButton::click(kel::Vec2 worldPoint) {
    // Without listeners the click is not traced either, so a traced click had a receiver.
    if (clickEvent().empty()) return;
    ButtonClickEventArgs args;
    fill(args, worldPoint);
    if (engine().trace().enabled())
        engine().trace().event("click", {{"source", object().name()},
                                         {"type", args.type ? nlohmann::json(*args.type) : nlohmann::json(nullptr)},
                                         {"value", args.value}});
    clickEvent().raise(*this, args);
}

void TouchButton::describe(nlohmann::json& fields) const { fields["listeners"] = clickEvent().size(); }
