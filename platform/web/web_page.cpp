/*
 * Carries calls both ways between the game's C++ and the JavaScript of its page. The EM_JS
 * functions go out to the page, and the exported `kelvoro_` functions come back in from it. Two
 * file-level pointers link the directions: the engine whose state the page may read, and the one
 * callback that waits for the stored files. Each is set before the page is given the means to use
 * it.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace {

// Not owned: the engine has to live as long as the page may call window.kelvoro, since
// kelvoro_dump() and kelvoro_frame() read through this pointer.
const kel::Engine* inspected = nullptr;
void (*afterStorage)() = nullptr;  // what waits for the stored progress files

// clang-format off
EM_JS(char*, kelvoro_query_parameter, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(int, kelvoro_safe_inset, (int side), {
    const probe = document.getElementById('safe-area');
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    const css = parseFloat([style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][side]) || 0;
    return Math.ceil(css * (window.devicePixelRatio || 1) - 1e-6);
});

EM_JS(void, kelvoro_show_failure, (const char* message), {
    Module.showFailure(UTF8ToString(message));
});

EM_JS(void, kelvoro_when_storage_read, (), {
    Module.whenStorageRead(() => _kelvoro_storage_read());
});

EM_JS(void, kelvoro_mark_first_frame, (), {
    Module.firstFrameDrawn();
});

EM_JS(void, kelvoro_expose_inspector, (), {
    window.kelvoro = window.kelvoro || {};
    window.kelvoro.dump = () => JSON.parse(UTF8ToString(_kelvoro_dump()));
    window.kelvoro.frame = () => _kelvoro_frame();
});
// clang-format on

}  // namespace

// The inspector line as the headless `dump` writes it: frame first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kelvoro_dump() {
    // Static, so that the returned pointer outlives the call. The next call overwrites the text,
    // so the page copies it out at once.
    static std::string text;
    const nlohmann::ordered_json objects = kel::inspect(*inspected);
    nlohmann::ordered_json line{{"frame", inspected->frameCount()}};
    for (auto it = objects.begin(); it != objects.end(); ++it) line[it.key()] = it.value();
    text = line.dump();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE long kelvoro_frame() { return inspected->frameCount(); }

extern "C" EMSCRIPTEN_KEEPALIVE void kelvoro_storage_read() {
    // Emptied before the call, so a repeated call from the page does nothing and `then` may itself
    // register a new wait.
    if (auto then = std::exchange(afterStorage, nullptr)) then();
}

namespace kel::web {

std::string queryParameter(const std::string& name) {
    char* value = kelvoro_query_parameter(name.c_str());
    // Null means the parameter is absent. One that is present but empty arrives as an allocated
    // empty string, which still has to be freed.
    if (!value) return {};
    std::string out = value;
    std::free(value);
    return out;
}

void canvasSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

Insets safeAreaInsets() {
    return {kelvoro_safe_inset(0), kelvoro_safe_inset(1), kelvoro_safe_inset(2), kelvoro_safe_inset(3)};
}

void showFailure(const std::string& message) { kelvoro_show_failure(message.c_str()); }

void whenStorageRead(void (*then)()) {
    // Stored before the page is asked, because the page may call back at once.
    afterStorage = then;
    kelvoro_when_storage_read();
}

void markFirstFrame() { kelvoro_mark_first_frame(); }

void exposeInspector(const Engine& engine) {
    inspected = &engine;
    kelvoro_expose_inspector();
}

}  // namespace kel::web
