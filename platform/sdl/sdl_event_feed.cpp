/*
 * Turns SDL events into engine state and per-frame input. handle() takes events one at a time:
 * pointer positions are converted to drawable pixels, then through the viewport to frame
 * coordinates and into fingers_, while app switches go to switches_ and size changes to the
 * engine's screen and camera. nextFrame() hands over what has gathered, so a frame's events must
 * be handled before it is called.
 */
#include "platform/sdl/sdl_event_feed.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include "platform/web/web_page.h"
#endif

#include <utility>

namespace kel {

namespace {

constexpr int kMouseFinger = -1;

// Drawable pixels per dp (one pixel at 160 pixels an inch): in a page a CSS pixel, and
// the canvas is drawn at device pixels; elsewhere the display's density where SDL
// reports it, else one pixel.
float pixelsPerDp(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    (void)window;
    const double ratio = emscripten_get_device_pixel_ratio();
    return ratio > 0 ? static_cast<float>(ratio) : 1.0f;
#else
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    // A display reporting 320 dots an inch gives 2 pixels per dp; a failed query or a density of 0
    // falls through to 1.
    if (display >= 0 && SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) == 0 && dpi > 0) return dpi / 160;
    return 1;
#endif
}

}  // namespace

SdlEventFeed::SdlEventFeed(Engine& engine, SDL_Window* window, SDL_Renderer* renderer)
    : engine_(engine), window_(window), renderer_(renderer), switches_(engine), insets_(safeInsets()) {
    const PixelSize screen = portraitArea(safeSize(drawableSize(), insets()));
    engine_.setScreen(screen.width, screen.height);
    engine_.camera().pixelsPerDp = pixelsPerDp(window_);
}

Insets SdlEventFeed::safeInsets() {
#ifdef __EMSCRIPTEN__
    return web::safeAreaInsets();
#else
    return {};
#endif
}

PixelSize SdlEventFeed::drawableSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else SDL_GetWindowSizeInPixels(window_, &w, &h);  // drawn without SDL's renderer
    return {w, h};
}

Viewport SdlEventFeed::viewport() const {
    return Viewport(drawableSize(), {engine_.screenWidth(), engine_.screenHeight()}, insets());
}

// Scales by the ratio of drawable to window size: with a window 400 points wide and 800 pixels
// drawn, x = 100 becomes 200. A window size of zero leaves the coordinate as it is, which avoids
// dividing by zero.
Vec2 SdlEventFeed::fromWindowPoints(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const PixelSize d = drawableSize();
    return {w > 0 ? x * d.width / w : x, h > 0 ? y * d.height / h : y};
}

void SdlEventFeed::fingerDown(int id, Vec2 drawablePoint) {
    const Viewport view = viewport();
    // A press off the frame is still reported under its id, but without a position.
    if (view.onFrame(drawablePoint)) fingers_.fingerDown(id, view.toFrame(drawablePoint));
    else fingers_.fingerDownOutside(id);
}

// The up event of a finger held now may not arrive while the app is away, so all are lifted here;
// otherwise one could stay down after the return.
void SdlEventFeed::away(AwayReason reason) {
    switches_.away(reason);
    fingers_.liftAll();
}

// True for exactly the events on which handle() calls away() or switches_.back(), so the two lists
// have to be kept in step.
bool SdlEventFeed::isAppSwitch(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN: return true;
        default: return false;
    }
}

void SdlEventFeed::handle(const SDL_Event& e) {
    // Mouse positions come in window points, finger positions as fractions of the window.
    const auto mouse = [&](int x, int y) { return fromWindowPoints(static_cast<float>(x), static_cast<float>(y)); };
    const auto finger = [&](float nx, float ny) {
        const PixelSize d = drawableSize();
        return Vec2{nx * d.width, ny * d.height};
    };
    const auto isBackKey = [](SDL_Scancode key) { return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK; };
    // SDL can also report touches as mouse events marked SDL_TOUCH_MOUSEID; they are dropped
    // because the finger events already carry them, and one touch would count twice. It reads
    // e.button, so it is valid for button events only.
    const auto leftButton = [&] { return e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT; };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            // Key repeats are ignored, so holding the key down asks to go back once.
            if (!e.key.repeat && isBackKey(e.key.keysym.scancode)) back_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            away(AwayReason::Background);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            switches_.back(AwayReason::Background);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: away(AwayReason::Minimised); break;
                // A window can go from minimised straight to maximised, so either event ends that
                // absence.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: switches_.back(AwayReason::Minimised); break;
                case SDL_WINDOWEVENT_HIDDEN: away(AwayReason::Hidden); break;
                case SDL_WINDOWEVENT_SHOWN: switches_.back(AwayReason::Hidden); break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    engine_.camera().pixelsPerDp = pixelsPerDp(window_);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    engine_.camera().pixelsPerDp = pixelsPerDp(window_);
                    insets_ = safeInsets();
                    // A window shrunk to nothing (minimised, on some systems) keeps the last size.
                    const PixelSize screen = portraitArea(safeSize(drawableSize(), insets()));
                    if (screen.width > 0 && screen.height > 0) engine_.setScreen(screen.width, screen.height);
                    break;
                }
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (leftButton()) fingerDown(kMouseFinger, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on whether or not a button is down, and also when they lie outside
            // the frame.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                fingers_.fingerMove(kMouseFinger, viewport().toFrame(mouse(e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (leftButton()) fingers_.fingerUp(kMouseFinger);
            break;
        case SDL_FINGERDOWN:
            fingerDown(static_cast<int>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            fingers_.fingerMove(static_cast<int>(e.tfinger.fingerId),
                                viewport().toFrame(finger(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERUP:
            fingers_.fingerUp(static_cast<int>(e.tfinger.fingerId));
            break;
        default:
            break;
    }
}

FrameInput SdlEventFeed::nextFrame() {
    FrameInput input = fingers_.nextFrame();
    // Reading clears the flag, so a press shows in one frame only, and several presses between two
    // frames count as one.
    input.back = std::exchange(back_, false);
    return input;
}

}  // namespace kel
