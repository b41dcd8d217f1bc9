#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/sdl_event_feed.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_sprite_drawer.h"
#include "platform/sdl/surface_sprite_drawer.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/canvas_frame.h"
#include "platform/web/parts_frame.h"
#endif

namespace kel {

// The game in a window of `size` points (high-density screens give it more pixels),
// one frame per runFrame() call, so that a desktop loop and a browser's frame callback
// can both drive it. The game lays out and draws in the window's pixels, in its
// portrait area; SdlEventFeed turns the events into the engine's input.
//
// A frame steps the engine and presents only when the picture changed or the window
// needs drawing again (resized, exposed, shown, back from away); a frame in which a
// scene was just loaded, before its scripts start and place it, is not shown. Once nothing has
// changed for a few frames, no finger is down and no engine timer is due, the loop
// rests: idleSeconds() then tells how long it may sleep (until the next timer), and
// the frame after the rest is given the time that passed, so that timed routines and
// ad timers fire on time. While something moves, frames are paced at 60 a second by
// the measured time between them, whatever the renderer says about vertical sync.
// While the app is away (background, minimised, hidden) no frame runs and game time
// stands still; the loop rests until an event brings the app back. The app goes away
// at the moment SDL reports it, not at the next frame (a hidden page or an app in the
// background runs none): the game time up to that moment counts, the time away does not.
// A frame interval
// over a quarter of a second is a stop (the process was stopped, the machine slept):
// the time beyond one frame counts as paused (a step while something moves is at most
// 0.1 s in any case). While a timer is due, a rest lasts at most an eighth of a second
// at a time, so that a stop within it shows as one.
//
// SDL's offscreen and dummy video drivers show nothing: the loop refuses them unless
// SDL_VIDEODRIVER names them.
class SdlWindowLoop {
public:
    // Throws std::runtime_error when no window can be made or no display shows it.
    SdlWindowLoop(Engine& engine, PixelSize size, const char* title);
    ~SdlWindowLoop();
    SdlWindowLoop(const SdlWindowLoop&) = delete;
    SdlWindowLoop& operator=(const SdlWindowLoop&) = delete;

    // Takes the waiting events, steps the engine and draws if needed. False once the
    // window was closed (or, on a phone, the game asked to close).
    bool runFrame();
    // True when the last frame changed nothing and nothing is due without input.
    bool resting() const { return resting_; }
    // Seconds from now until the next frame is needed: while resting, until the next
    // engine timer (infinity when only an event can change anything); otherwise the
    // rest of the frame interval.
    double idleSeconds() const;
    // Frames presented so far.
    long presents() const { return presents_; }
    // Pictures a coming scene will likely draw, uploaded ahead (SdlSpriteDrawer::warm):
    // true once `file` is done; the drawing on the CPU takes none.
    bool warmPicture(const std::string& file) { return software_ || gpuDrawer_.warm(file); }
    void letGoOfWarmedPictures() { gpuDrawer_.letGoOfWarmed(); }
#ifdef __EMSCRIPTEN__
    // Before the page's first frame: whether the frame waits for its pictures' uploads,
    // and the next of them done (false once none is left); whether it can be drawn now.
    bool uploadingAhead() const { return uploadingAhead_; }
    bool uploadAhead();
    bool readyForFirstFrame() { return presents_ == 0 && renderer_ && gpuDrawer_.uploaded(engine_.drawList()); }
    // Where WebGL is emulated: its drawing warmed up (SdlSpriteDrawer::warmDrawing).
    void warmDrawing() {
        if (parts_) gpuDrawer_.warmDrawing();
    }
#endif

private:
    static int SDLCALL watchEvent(void* loop, SDL_Event* e);
    void switchAtOnce(const SDL_Event& e);
    double stepSeconds(double elapsed) const;
    void handle(const SDL_Event& e);
    void draw(const std::vector<DrawItem>& items, const Viewport& view, bool whole);
    double secondsSince(Uint64 counter) const;

    Engine& engine_;
    WindowPtr window_;
    RendererPtr renderer_;
    bool software_;
    SdlSpriteDrawer gpuDrawer_;
    SurfaceSpriteDrawer surfaceDrawer_;
#ifdef __EMSCRIPTEN__
    web::CanvasFrame canvas_;  // draws when there is no renderer_
    std::unique_ptr<web::PartsFrame> parts_;  // shows renderer_'s frames when parts are drawn on the CPU
    bool newScene_ = false;                   // a scene loaded since the last drawn frame
    bool uploadingAhead_ = false;
#endif
    SdlEventFeed feed_;
    SDL_threadID mainThread_;
    Uint64 lastStep_ = 0;
    double owed_ = 0;         // game time between the last step and the app going away
    int switchesTaken_ = 0;   // app switches handled when they happened, still queued
    std::uint64_t drawnVersion_ = 0;
    PixelSize drawnWindow_, drawnFrame_;
    bool redraw_ = true;
    bool resting_ = false;
    bool soundReady_ = false;
    int quietFrames_ = 0;
    long presents_ = 0;
};

// Opens the window and runs frames until it is closed, sleeping between them as the
// loop allows. Throws std::runtime_error when no window can be made.
void runWindow(Engine& engine, PixelSize size, const char* title);

}  // namespace kel
