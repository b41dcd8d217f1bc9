#include "platform/engine/touch_tracker.h"

#include <algorithm>

namespace kel {

TouchTracker::Finger* TouchTracker::findLive(int id) {
    for (auto& f : fingers_)
        if (f.id == id && f.phase != TouchPhase::Ended) return &f;
    return nullptr;
}

void TouchTracker::fingerDown(int id, Vec2 position) {
    if (findLive(id)) return;
    fingers_.push_back({id, position, TouchPhase::Began});
}

void TouchTracker::fingerMove(int id, Vec2 position) {
    if (Finger* f = findLive(id)) {
        f->position = position;
        if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
    }
}

void TouchTracker::fingerUp(int id) {
    if (Finger* f = findLive(id)) f->liftRequested = true;
}

bool TouchTracker::anyDown() const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const Finger& f) { return f.phase != TouchPhase::Ended; });
}

FrameInput TouchTracker::nextFrame() {
    // A finger lifted in the frame it came down still shows Began first.
    for (auto& f : fingers_) {
        if (f.liftRequested && f.phase != TouchPhase::Began && f.phase != TouchPhase::Ended) {
            f.phase = TouchPhase::Ended;
            f.liftRequested = false;
        }
    }
    FrameInput frame;
    for (const auto& f : fingers_) frame.touches.push_back({f.id, f.phase, f.position});
    if (!fingers_.empty()) pointer_ = fingers_.front().position;
    frame.pointer = pointer_;
    frame.pointerDown = !fingers_.empty() && fingers_.front().phase != TouchPhase::Ended;

    // Prepare the next frame: ended fingers go, the others stand still unless moved.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
    for (auto& f : fingers_) f.phase = TouchPhase::Stationary;
    return frame;
}

}  // namespace kel
