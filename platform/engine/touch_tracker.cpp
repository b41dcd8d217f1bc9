/*
 * Gathers finger notifications between frames and turns them into one list of touches per
 * nextFrame() call. The notifications only edit the entries in fingers_; nextFrame() applies the
 * waiting lifts, builds the report, and then resets the entries for the next frame.
 */
#include "platform/engine/touch_tracker.h"

#include <algorithm>

namespace kel {

TouchTracker::Finger* TouchTracker::findLive(int id) {
    for (auto& f : fingers_)
        if (f.id == id && f.phase != TouchPhase::Ended) return &f;
    return nullptr;
}

void TouchTracker::fingerDown(int id, Vec2 position) {
    // A repeated down for a finger still held is ignored, which keeps one live entry per id.
    if (findLive(id)) return;
    fingers_.push_back({id, position, TouchPhase::Began});
}

void TouchTracker::fingerDownOutside(int id) {
    if (findLive(id)) return;
    // Stored with reaches off: anyDown() counts it and its lift finds it, but nextFrame() leaves
    // it out.
    fingers_.push_back({id, {}, TouchPhase::Began, false, false});
}

void TouchTracker::fingerMove(int id, Vec2 position) {
    if (Finger* f = findLive(id)) {
        f->position = position;
        // A finger not yet reported stays Began, at its newest position.
        if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
    }
}

void TouchTracker::fingerUp(int id) {
    if (Finger* f = findLive(id)) f->liftRequested = true;
}

void TouchTracker::liftAll() {
    for (auto& f : fingers_) f.liftRequested = true;
}

bool TouchTracker::anyDown() const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const Finger& f) { return f.phase != TouchPhase::Ended; });
}

FrameInput TouchTracker::nextFrame() {
    // A finger lifted in the frame it came down still shows Began first.
    for (auto& f : fingers_) {
        // A request on a Began finger stays set; the reset to Stationary below lets the next call
        // end it.
        if (f.liftRequested && f.phase != TouchPhase::Began && f.phase != TouchPhase::Ended) {
            f.phase = TouchPhase::Ended;
            f.liftRequested = false;
        }
    }
    FrameInput frame;
    const Finger* first = nullptr;
    for (const auto& f : fingers_) {
        if (!f.reaches) continue;
        frame.touches.push_back({f.id, f.phase, f.position});
        if (!first) first = &f;
    }
    // With no finger to follow, the pointer stays where it last was.
    if (first) pointer_ = first->position;
    frame.pointer = pointer_;
    frame.pointerDown = first && first->phase != TouchPhase::Ended;

    // Prepare the next frame: ended fingers go, the others stand still unless moved.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
    for (auto& f : fingers_) f.phase = TouchPhase::Stationary;
    return frame;
}

}  // namespace kel
