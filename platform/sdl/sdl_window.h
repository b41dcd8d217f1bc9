#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/touch_tracker.h"
#include "platform/sdl/sdl_sprite_drawer.h"
#include "platform/sdl/surface_sprite_drawer.h"

namespace kel {

// The game in a window, one frame per runFrame() call, so that a desktop loop and a
// browser's frame callback can both drive it. The mouse acts as one finger; on touch
// screens the fingers are the touches.
//
// A frame steps the engine and presents only when the picture changed. Once nothing
// has changed for a few frames, no finger is down and no engine timer is due, the loop
// rests: idleSeconds() then tells how long it may sleep (until the next timer), and
// the frame after the rest is given the time that passed, so that timed routines and
// ad timers fire on time. While something moves, frames are paced at 60 a second by
// the measured time between them, whatever the renderer says about vertical sync.
class SdlWindowLoop {
public:
    // Throws std::runtime_error when no window can be made.
    SdlWindowLoop(Engine& engine, const char* title);
    ~SdlWindowLoop();
    SdlWindowLoop(const SdlWindowLoop&) = delete;
    SdlWindowLoop& operator=(const SdlWindowLoop&) = delete;

    // Takes the waiting events, steps the engine and draws if needed. False once the
    // window was closed.
    bool runFrame();
    // True when the last frame changed nothing and nothing is due without input.
    bool resting() const { return resting_; }
    // Seconds from now until the next frame is needed: while resting, until the next
    // engine timer (infinity when only an event can change anything); otherwise the
    // rest of the frame interval.
    double idleSeconds() const;

private:
    void handle(const SDL_Event& e);
    void draw(const std::vector<DrawItem>& items);
    double secondsSince(Uint64 counter) const;

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    SdlSpriteDrawer gpuDrawer_{nullptr};
    SurfaceSpriteDrawer surfaceDrawer_;
    TouchTracker fingers_;
    Uint64 lastStep_ = 0;
    std::uint64_t drawnVersion_ = 0;
    bool redraw_ = true;
    bool running_ = true;
    bool resting_ = false;
    int quietFrames_ = 0;
};

// Opens a window of the engine's screen size and runs frames until it is closed,
// sleeping between them as the loop allows.
void runWindow(Engine& engine, const char* title);

}  // namespace kel
