#include "core/touch_button.h"

#include <nlohmann/json.hpp>

#include "core/touch_hit_test.h"
#include "platform/engine/engine.h"

void TouchButton::update() {
    const auto point = singleTouchBeganOn(object());
    if (!point || clickEvent().empty()) return;
    ButtonClickEventArgs args;
    fill(args, *point);
    engine().trace().event("click", {{"source", object().name()},
                                     {"type", args.type ? nlohmann::json(*args.type) : nlohmann::json(nullptr)},
                                     {"value", args.value}});
    clickEvent().raise(*this, args);
}

void TouchButton::describe(nlohmann::json& fields) const { fields["listeners"] = clickEvent().size(); }
