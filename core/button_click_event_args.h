#pragma once
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/geometry.h"

// What every button click carries.
struct ButtonClickEventArgs {
    std::optional<std::string> type;  // a command word or a scene name; unset is null
    int value = 0;
    kel::Vec2 clickPoint;  // world point of the touch; set only by picture choices
};

// The listener list of a button: listeners take (source button, args).
using ButtonEventHandler = kel::Event<kel::ScriptComponent, ButtonClickEventArgs>;
