#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/sdl/window_flags.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/web_frame_loop.h"
#endif

namespace kel {

namespace {

// A phone closes the app when the game asks (the back key on the first screen); a
// desktop window or a browser page stays.
#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool kClosesOnRequest = true;
#else
constexpr bool kClosesOnRequest = false;
#endif

constexpr double kFrameSeconds = 1.0 / 60;
// A long stall while something moves (a dragged window, a breakpoint) counts as this.
constexpr double kLongestStep = 0.1;
// A rest that lasts longer than this is a stop (a stopped process, a suspended machine,
// a page the browser froze), as rests while a timer is due are shorter: the time beyond
// one frame counts as paused, so that timers, ads and routines do not run it down.
constexpr double kLongStop = 0.25;
// The longest the loop sleeps at once while a timer is due, well under kLongStop, so
// that a stop during a long wait (an ad's five seconds) shows as one.
constexpr double kLongestRest = 0.125;
// Frames without change before resting: logic that acts a frame or two after a
// change without showing it still gets its frames.
constexpr int kQuietFramesBeforeRest = 3;

// Whether SDL_VIDEODRIVER names the driver (it may list several, comma-separated).
bool askedForByName(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked) return false;
    const std::string list = std::string(",") + asked + ",";
    return list.find(std::string(",") + driver + ",") != std::string::npos;
}

// SDL falls back on drivers that show nothing when there is no display; a game that
// nobody can see never ends, so it stops with a message unless one was asked for.
void refuseInvisibleDrivers() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return;
    const std::string name = driver;
    if ((name == "offscreen" || name == "dummy") && !askedForByName(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or run --headless)");
    }
}

WindowPtr openWindow(PixelSize size, const char* title) {
    // The back key reaches the game instead of closing the activity; on Windows the
    // window gets the screen's real pixels, as elsewhere with high-DPI support.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    refuseInvisibleDrivers();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const auto open = [&](Uint32 more) {
        return WindowPtr(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, flags | more));
    };
    // Made for its renderer at once; a system that cannot make it so (no OpenGL, say)
    // gets a plain window, and the renderer falls back as it would on one.
    const Uint32 extra = rendererWindowFlags();
    WindowPtr window = open(extra);
    if (!window && extra != 0) window = open(0);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    return window;
}

RendererPtr openRenderer(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    // Software drawing in the page goes to the canvas on its own (web::CanvasFrame), at
    // the canvas's pixels; SDL's frame buffer there has the page's CSS size.
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && std::string(driver) == "software")
        return nullptr;
#endif
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    return renderer;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Events after which the window shows nothing good until it is drawn again.
bool asksForRedraw(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return true;
        default: return false;
    }
}

}  // namespace

// The software renderer draws into the window's surface; so does the surface drawer,
// which is faster, and the renderer then only presents.
SdlWindowLoop::SdlWindowLoop(Engine& engine, PixelSize size, const char* title)
    : engine_(engine),
      window_(openWindow(size, title)),
      renderer_(openRenderer(window_.get())),
      software_(!renderer_ || isSoftware(renderer_.get())),
      gpuDrawer_(renderer_.get()),
      feed_(engine, window_.get(), renderer_.get()),
      mainThread_(SDL_ThreadID()),
      lastStep_(SDL_GetPerformanceCounter()) {
#ifdef __EMSCRIPTEN__
    if (!software_ && web::drawsPartsOnCpu()) {
        parts_ = std::make_unique<web::PartsFrame>(renderer_.get());
        gpuDrawer_.keepPixelsInPage();
    }
#endif
    SDL_AddEventWatch(watchEvent, this);
}

SdlWindowLoop::~SdlWindowLoop() { SDL_DelEventWatch(watchEvent, this); }

// SDL calls this as each event arrives, before it is queued.
int SDLCALL SdlWindowLoop::watchEvent(void* loop, SDL_Event* e) {
    static_cast<SdlWindowLoop*>(loop)->switchAtOnce(*e);
    return 0;
}

// An app switch reported on the game's thread pauses or resumes the engine at once.
// (A phone may report it from another thread; it then takes effect at the next frame.)
void SdlWindowLoop::switchAtOnce(const SDL_Event& e) {
    if (!SdlEventFeed::isAppSwitch(e) || SDL_ThreadID() != mainThread_) return;
    ++switchesTaken_;
    const bool wasAway = engine_.paused();
    feed_.handle(e);
    if (!wasAway && engine_.paused()) {
        owed_ = stepSeconds(secondsSince(lastStep_));
    } else if (wasAway && !engine_.paused()) {
        lastStep_ = SDL_GetPerformanceCounter();
        redraw_ = true;
    }
}

// The game time of a step taken `elapsed` seconds after the last one.
double SdlWindowLoop::stepSeconds(double elapsed) const {
    // Nothing moved while resting, so all of it counts; a long stall while something
    // moves counts as a short one.
    return resting_ ? elapsed : std::min(kLongestStep, elapsed);
}

double SdlWindowLoop::secondsSince(Uint64 counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindowLoop::handle(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        gpuDrawer_.forgetUploads();
    }
    if (asksForRedraw(e)) redraw_ = true;
    if (SdlEventFeed::isAppSwitch(e) && switchesTaken_ > 0) {
        --switchesTaken_;  // it took effect when it happened
        return;
    }
    feed_.handle(e);
}

bool SdlWindowLoop::runFrame() {
    // Once the first frame is on the screen, the sound device gets ready, one step a
    // frame, ahead of the first sound.
    if (presents_ > 0 && !soundReady_) soundReady_ = !engine_.audio().prepareStep();
    SDL_PumpEvents();
    // Switches that arrived by now have taken effect (switchAtOnce); those seen only in
    // this frame's events (another thread's) take effect below.
    const bool wasAway = engine_.paused();
    const bool eventsWaiting = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const Uint64 now = SDL_GetPerformanceCounter();
    // Time from the last step, or from the return when the app came back meanwhile,
    // plus what was owed from before it went away.
    const double elapsed =
        static_cast<double>(now - lastStep_) / static_cast<double>(SDL_GetPerformanceFrequency()) + owed_;
    lastStep_ = now;
    if (!wasAway) owed_ = 0;
    double dt = stepSeconds(elapsed);
    if (wasAway || (resting_ && elapsed > kLongStop)) {
        // Game time stood still while away (back during this frame's events, seen only
        // now) or stopped during a rest: the frame after is an ordinary one. (A step
        // while something moves is at most kLongestStep long anyway.)
        dt = kFrameSeconds;
    } else if (resting_) {
        // An event that ends the rest gets an ordinary frame of its own after it.
        if (eventsWaiting && elapsed > kFrameSeconds) {
            engine_.step(feed_.nextFrame(), static_cast<float>(elapsed - kFrameSeconds));
            dt = kFrameSeconds;
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (feed_.quitRequested()) return false;
    if (engine_.paused()) {
        resting_ = true;  // until an event brings the app back
        return true;
    }
    if (wasAway) redraw_ = true;
    engine_.step(feed_.nextFrame(), static_cast<float>(dt));
    if (kClosesOnRequest && engine_.closeRequested()) return false;
    const std::vector<DrawItem>& items = engine_.drawList();  // brings drawListVersion() up to date
    const Viewport view = feed_.viewport();
    const bool moved = view.window() != drawnWindow_ || view.frame() != drawnFrame_;
    // A scene loaded in this step is drawn once its scripts have placed its objects: the
    // window keeps the last frame until then.
    if (engine_.sceneStarting()) {
        quietFrames_ = 0;
#ifdef __EMSCRIPTEN__
        newScene_ = true;
#endif
    } else if (redraw_ || moved || engine_.drawListVersion() != drawnVersion_) {
        draw(items, view, redraw_ || moved);
        quietFrames_ = 0;
    } else {
        ++quietFrames_;
    }
    resting_ = quietFrames_ >= kQuietFramesBeforeRest && soundReady_ && !feed_.anyFingerDown() &&
               engine_.secondsUntilDue() > 0;
    return true;
}

void SdlWindowLoop::draw(const std::vector<DrawItem>& items, const Viewport& view, [[maybe_unused]] bool whole) {
#ifdef __EMSCRIPTEN__
    // The page's first frame is drawn once its pictures are uploaded, in tasks of their
    // own (web::runEveryFrame): in the frame that draws it, they held the page's thread
    // for one long task with the frame's commit.
    uploadingAhead_ = renderer_ && presents_ == 0 && !gpuDrawer_.uploaded(items);
    if (uploadingAhead_) return;
#endif
    if (!renderer_) {
#ifdef __EMSCRIPTEN__
        if (!canvas_.draw(items, engine_.camera(), view, whole)) return;  // drawn once its pictures are decoded
    } else if (parts_) {
        // A new scene's first frame is drawn whole on the page's canvas, at once.
        if (!parts_->draw(gpuDrawer_, items, engine_.camera(), view, whole || newScene_)) return;
        newScene_ = false;
#endif
    } else {
        if (software_) {
            SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
            if (!surface) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
            surfaceDrawer_.draw(items, engine_.camera(), view, surface);
        } else if (!gpuDrawer_.draw(items, engine_.camera(), view)) {
            return;  // drawn in a later frame, once its pictures are decoded
        }
        SDL_RenderPresent(renderer_.get());
    }
    ++presents_;
    drawnVersion_ = engine_.drawListVersion();
    drawnWindow_ = view.window();
    drawnFrame_ = view.frame();
    redraw_ = false;
}

#ifdef __EMSCRIPTEN__
bool SdlWindowLoop::uploadAhead() {
    if (!renderer_ || presents_ > 0) return uploadingAhead_ = false;
    // Pictures of about 2 MiB a task: the menu's background alone, then the rest.
    return uploadingAhead_ = gpuDrawer_.uploadSome(engine_.drawList(), std::size_t{2} << 20);
}
#endif

double SdlWindowLoop::idleSeconds() const {
    if (engine_.paused()) return std::numeric_limits<double>::infinity();
    const double since = secondsSince(lastStep_);
    if (resting_) {
        const double due = engine_.secondsUntilDue();
        return std::isinf(due) ? due : std::clamp(due - since, 0.0, kLongestRest);
    }
    return std::max(0.0, kFrameSeconds - since);
}

void runWindow(Engine& engine, PixelSize size, const char* title) {
#ifdef __EMSCRIPTEN__
    // The page calls the frames; the loop lives as long as the page. Never returns.
    web::runEveryFrame(*new SdlWindowLoop(engine, size, title));
#endif
    SdlWindowLoop loop(engine, size, title);
    while (loop.runFrame()) {
        const double wait = loop.idleSeconds();
        if (!loop.resting()) {
            if (wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000)));
        } else if (std::isinf(wait)) {
            SDL_WaitEvent(nullptr);
        } else {
            // Rounded up, so that the timer is due when the loop wakes.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
        }
    }
}

}  // namespace kel
