#include "platform/web/web_frame_loop.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <exception>

#include "platform/sdl/sdl_window.h"
#include "platform/web/browser_pictures.h"
#include "platform/web/picture_warmup.h"
#include "platform/web/web_page.h"

namespace kel::web {

namespace {

SdlWindowLoop* windowLoop = nullptr;
bool drawnOnce = false;
bool resting = false;
std::intptr_t restNumber = 0;  // tells the timer of the current rest from an earlier one's

// clang-format off
// In a task of its own after the first frame: the emulation's drawing of each upload
// format warmed up, which the first frame that drew one waited for.
EM_JS(void, kelvoro_warm_drawing_soon, (), {
    setTimeout(() => _kelvoro_warm_drawing(), 0);
});

// Hands the GL work so far to the browser's GPU process, which does it while the page
// goes on.
EM_JS(void, kelvoro_gl_flush, (), {
    GLctx.flush();
});

EM_JS(void, kelvoro_sound_rest, (), {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'running') {
        Module.soundRested = true;
        context.suspend();
    }
});

EM_JS(void, kelvoro_sound_wake, (), {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && Module.soundRested) {
        Module.soundRested = false;
        context.resume();
    }
});

EM_JS(void, kelvoro_wake_on_input, (), {
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup',
                        'keydown', 'keyup', 'resize', 'visibilitychange']) {
        window.addEventListener(type, () => _kelvoro_wake(), { capture: true, passive: true });
    }
});
// clang-format on

void wake() {
    if (!resting) return;
    resting = false;
    kelvoro_sound_wake();
    emscripten_resume_main_loop();
}

void timerDue(void* number) {
    if (reinterpret_cast<std::intptr_t>(number) == restNumber) wake();
}

void rest(double seconds) {
    resting = true;
    emscripten_pause_main_loop();
    if (Mix_Playing(-1) == 0) kelvoro_sound_rest();
    ++restNumber;
    if (std::isfinite(seconds))
        emscripten_async_call(timerDue, reinterpret_cast<void*>(restNumber), static_cast<int>(std::ceil(seconds * 1000)));
}

bool uploadDue = false;

void callFrame();
void uploadSoon();

void uploadStep(void*) {
    uploadDue = false;
    try {
        if (!windowLoop->uploadAhead()) {
            // All uploaded: the first frame is drawn now, not a display frame later.
            if (windowLoop->readyForFirstFrame()) callFrame();
            return;
        }
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        showFailure(e.what());
        return;
    }
    kelvoro_gl_flush();
    uploadSoon();
}

// The first frame's next uploads in a task of their own.
void uploadSoon() {
    if (uploadDue) return;
    uploadDue = true;
    emscripten_async_call(uploadStep, nullptr, 0);
}

void callFrame() {
    try {
        if (!windowLoop->runFrame()) {
            emscripten_cancel_main_loop();
            return;
        }
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        showFailure(e.what());
        return;
    }
    if (windowLoop->uploadingAhead()) uploadSoon();
    warmupAfterFrame(*windowLoop);
    if (!drawnOnce && windowLoop->presents() > 0) {
        drawnOnce = true;
        markFirstFrame();
        kelvoro_warm_drawing_soon();
        letGoOfPicturesDecodedAhead();
    }
    if (windowLoop->resting()) rest(windowLoop->idleSeconds());
}

}  // namespace

void runEveryFrame(SdlWindowLoop& loop) {
    windowLoop = &loop;
    kelvoro_wake_on_input();
    emscripten_set_main_loop(callFrame, 0, 1);
    std::terminate();  // not reached: the call above does not return
}

}  // namespace kel::web

extern "C" EMSCRIPTEN_KEEPALIVE void kelvoro_warm_drawing() { kel::web::windowLoop->warmDrawing(); }

// Input arrived: back to a frame every display frame.
extern "C" EMSCRIPTEN_KEEPALIVE void kelvoro_wake() { kel::web::wake(); }
