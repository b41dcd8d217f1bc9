#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/touch_tracker.h"
#include "platform/sdl/sdl_sprite_drawer.h"

namespace kel {

namespace {

constexpr int kMouseFinger = -1;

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

void runWindow(Engine& engine, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          engine.screenWidth(), engine.screenHeight(), SDL_WINDOW_RESIZABLE);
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
        TouchTracker fingers;
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine.setScreen(e.window.data1, e.window.data2);
                feed(e, fingers, engine);
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            // A long stall (a dragged window, a breakpoint) counts as one tenth of a second.
            const float dt = std::min(0.1f, static_cast<float>(now - last) / SDL_GetPerformanceFrequency());
            last = now;
            engine.step(fingers.nextFrame(), dt);
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            SDL_RenderSetScale(renderer, static_cast<float>(w) / engine.screenWidth(),
                               static_cast<float>(h) / engine.screenHeight());
            drawer.draw(engine.drawList(), engine.camera());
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
