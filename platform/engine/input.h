#pragma once
#include <vector>

#include "platform/engine/geometry.h"

namespace kel {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// Screen positions are in pixels, origin at the top-left corner, y downwards.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

// What a back end reports for one frame. The pointer is the mouse on a desktop;
// on a touch screen it follows the first finger. `back`: the back key was pressed
// (Escape on a desktop or in a browser, a phone's back key).
struct FrameInput {
    std::vector<Touch> touches;
    Vec2 pointer;
    bool pointerDown = false;
    bool back = false;
};

class Input {
public:
    int touchCount() const { return static_cast<int>(current_.touches.size()); }
    const Touch& touch(int index) const { return current_.touches.at(static_cast<std::size_t>(index)); }
    Vec2 pointerPosition() const { return current_.pointer; }
    bool pointerHeld() const { return current_.pointerDown; }
    bool pointerPressedThisFrame() const { return current_.pointerDown && !previousDown_; }
    bool pointerReleasedThisFrame() const { return !current_.pointerDown && previousDown_; }
    bool backPressedThisFrame() const { return current_.back; }

    void beginFrame(FrameInput input) {
        previousDown_ = current_.pointerDown;
        current_ = std::move(input);
    }

private:
    FrameInput current_;
    bool previousDown_ = false;
};

}  // namespace kel
