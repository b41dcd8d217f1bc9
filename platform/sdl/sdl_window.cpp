#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/sdl/sdl_event_feed.h"
#include "platform/sdl/sdl_sprite_drawer.h"

namespace kel {

namespace {

// A phone closes the app when the game asks (the back key on the first screen); a
// desktop window or a browser page stays.
#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool kClosesOnRequest = true;
#else
constexpr bool kClosesOnRequest = false;
#endif

// How long an app that is away sleeps between looks at its events.
constexpr int kAwayWaitMs = 250;

}  // namespace

void runWindow(Engine& engine, PixelSize size, const char* title) {
    // The back key reaches the game instead of closing the activity; on Windows the
    // window gets the screen's real pixels, as elsewhere with high-DPI support.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    {
        SdlSpriteDrawer drawer(renderer);
        SdlEventFeed feed(engine, window, renderer);
        Uint64 last = SDL_GetPerformanceCounter();
        while (!feed.quitRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) feed.handle(e);
            if (engine.paused()) {
                // Away: no frames; game time resumes from here, without a jump.
                if (SDL_WaitEventTimeout(&e, kAwayWaitMs)) feed.handle(e);
                last = SDL_GetPerformanceCounter();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            // A long stall (a dragged window, a breakpoint) counts as one tenth of a second.
            const float dt = std::min(0.1f, static_cast<float>(now - last) / SDL_GetPerformanceFrequency());
            last = now;
            engine.step(feed.nextFrame(), dt);
            if (kClosesOnRequest && engine.closeRequested()) break;
            drawer.draw(engine.drawList(), engine.camera(), feed.viewport());
            SDL_RenderPresent(renderer);
            // Without vertical sync, pace the loop at about 60 frames a second.
            if (!vsync) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
                if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

}  // namespace kel
