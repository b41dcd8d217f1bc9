#pragma once
#include "platform/engine/app_switches.h"
#include "platform/engine/engine.h"
#include "platform/engine/touch_tracker.h"
#include "platform/engine/viewport.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace kel {

// Turns SDL's events into what the engine takes: the mouse (as one finger) and the
// fingers as touches on the game's screen, Escape and a phone's back key as the back
// key, the app and the window going away and coming back as pause and resume, and
// a new window size as the screen of the next scene. Positions are drawable pixels
// (a high-density screen has more of them than the window has points), mapped
// through the same Viewport the frame is drawn with.
class SdlEventFeed {
public:
    SdlEventFeed(Engine& engine, SDL_Window* window, SDL_Renderer* renderer);

    void handle(const SDL_Event& e);
    // Whether the event is one of the app going away or coming back.
    static bool isAppSwitch(const SDL_Event& e);
    bool quitRequested() const { return quit_; }
    // The input of the next frame; call once per frame.
    FrameInput nextFrame();
    bool anyFingerDown() const { return fingers_.anyDown(); }

    PixelSize drawableSize() const;
    // The drawable's insets, taken again at every change of size: in a page the safe
    // area's, which the page reads from CSS; SDL 2.26 reports none on phones, so
    // elsewhere none.
    Insets insets() const { return insets_; }
    // Where the engine's screen sits in the drawable pixels.
    Viewport viewport() const;

private:
    Vec2 fromWindowPoints(float x, float y) const;
    void fingerDown(int id, Vec2 drawablePoint);
    void away(AwayReason reason);
    static Insets safeInsets();

    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    TouchTracker fingers_;
    AppSwitches switches_;
    Insets insets_;
    bool back_ = false;
    bool quit_ = false;
};

}  // namespace kel
