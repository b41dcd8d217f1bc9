#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kel {

namespace {

constexpr int kMouseFinger = -1;
constexpr double kFrameSeconds = 1.0 / 60;
// A long stall while something moves (a dragged window, a breakpoint) counts as this.
constexpr double kLongestStep = 0.1;
// Frames without change before resting: logic that acts a frame or two after a
// change without showing it still gets its frames.
constexpr int kQuietFramesBeforeRest = 3;

void feed(const SDL_Event& e, TouchTracker& fingers, const Engine& engine) {
    const auto screen = [&](float nx, float ny) {
        return Vec2{nx * engine.screenWidth(), ny * engine.screenHeight()};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                fingers.fingerDown(kMouseFinger, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                fingers.fingerMove(kMouseFinger, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                fingers.fingerUp(kMouseFinger);
            break;
        case SDL_FINGERDOWN:
            fingers.fingerDown(static_cast<int>(e.tfinger.fingerId), screen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            fingers.fingerMove(static_cast<int>(e.tfinger.fingerId), screen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            fingers.fingerUp(static_cast<int>(e.tfinger.fingerId));
            break;
        default:
            break;
    }
}

}  // namespace

SdlWindowLoop::SdlWindowLoop(Engine& engine, const char* title) : engine_(engine) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, engine.screenWidth(),
                               engine.screenHeight(), SDL_WINDOW_RESIZABLE);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // The software renderer draws into the window's surface; so does the surface
    // drawer, which is faster, and the renderer then only presents.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    gpuDrawer_ = SdlSpriteDrawer(renderer_);
    lastStep_ = SDL_GetPerformanceCounter();
}

SdlWindowLoop::~SdlWindowLoop() {
    gpuDrawer_.forgetUploads();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

double SdlWindowLoop::secondsSince(Uint64 counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindowLoop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine_.setScreen(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                redraw_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            gpuDrawer_.forgetUploads();
            redraw_ = true;
            break;
        default:
            feed(e, fingers_, engine_);
            break;
    }
}

bool SdlWindowLoop::runFrame() {
    SDL_PumpEvents();
    const bool eventsWaiting = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastStep_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastStep_ = now;
    double dt = std::min(kLongestStep, elapsed);
    if (resting_) {
        // Nothing moved while resting, so the time that passed is one step; an event
        // that ends the rest gets an ordinary frame of its own after it.
        dt = elapsed;
        if (eventsWaiting && elapsed > kFrameSeconds) {
            engine_.step(fingers_.nextFrame(), static_cast<float>(elapsed - kFrameSeconds));
            dt = kFrameSeconds;
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (!running_) return false;
    engine_.step(fingers_.nextFrame(), static_cast<float>(dt));
    const std::vector<DrawItem>& items = engine_.drawList();  // brings drawListVersion() up to date
    if (redraw_ || engine_.drawListVersion() != drawnVersion_) {
        draw(items);
        quietFrames_ = 0;
    } else {
        ++quietFrames_;
    }
    resting_ = quietFrames_ >= kQuietFramesBeforeRest && !fingers_.anyDown() && engine_.secondsUntilDue() > 0;
    return true;
}

void SdlWindowLoop::draw(const std::vector<DrawItem>& items) {
    if (software_) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
        surfaceDrawer_.draw(items, engine_.camera(), surface);
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_RenderSetScale(renderer_, static_cast<float>(w) / engine_.screenWidth(),
                           static_cast<float>(h) / engine_.screenHeight());
        gpuDrawer_.draw(items, engine_.camera());
    }
    SDL_RenderPresent(renderer_);
    drawnVersion_ = engine_.drawListVersion();
    redraw_ = false;
}

double SdlWindowLoop::idleSeconds() const {
    const double since = secondsSince(lastStep_);
    if (resting_) return std::max(0.0, engine_.secondsUntilDue() - since);
    return std::max(0.0, kFrameSeconds - since);
}

void runWindow(Engine& engine, const char* title) {
    SdlWindowLoop loop(engine, title);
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
