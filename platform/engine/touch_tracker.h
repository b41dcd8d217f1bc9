#pragma once
#include <vector>

#include "platform/engine/input.h"

namespace kel {

// Turns finger down, move and up notifications into the touches of each frame:
// a finger is Began in the frame it comes down, Moved in a frame it moved, else
// Stationary, and Ended in the frame after it was lifted; then it is gone.
// The pointer follows the first finger. A finger that comes down outside the game's
// screen reaches nothing while it is held: it is never reported.
class TouchTracker {
public:
    void fingerDown(int id, Vec2 position);
    void fingerDownOutside(int id);
    void fingerMove(int id, Vec2 position);
    void fingerUp(int id);
    // Every held finger is lifted (the app went to the background).
    void liftAll();

    // The input of the next frame; call once per frame.
    FrameInput nextFrame();
    bool anyDown() const;

private:
    struct Finger {
        int id;
        Vec2 position;
        TouchPhase phase;
        bool liftRequested = false;
        bool reaches = true;
    };
    Finger* findLive(int id);

    std::vector<Finger> fingers_;
    Vec2 pointer_;
};

}  // namespace kel
