#pragma once
#include <vector>

#include "platform/engine/input.h"

namespace kel {

// Turns finger down, move and up notifications into the touches of each frame:
// a finger is Began in the frame it comes down, Moved in a frame it moved, else
// Stationary, and Ended in the frame after it was lifted; then it is gone.
// The pointer follows the first finger.
class TouchTracker {
public:
    void fingerDown(int id, Vec2 position);
    void fingerMove(int id, Vec2 position);
    void fingerUp(int id);

    // The input of the next frame; call once per frame.
    FrameInput nextFrame();
    bool anyDown() const;

private:
    struct Finger {
        int id;
        Vec2 position;
        TouchPhase phase;
        bool liftRequested = false;
    };
    Finger* findLive(int id);

    std::vector<Finger> fingers_;
    Vec2 pointer_;
};

}  // namespace kel
