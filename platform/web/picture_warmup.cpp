#include "platform/web/picture_warmup.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_window.h"
#include "platform/web/browser_pictures.h"
#include "platform/web/pixels_ahead.h"

namespace kel::web {

namespace {

struct Request {
    std::string path;
    bool decoding = false;
};

std::vector<Request> requests;
SdlWindowLoop* warmLoop = nullptr;
bool sceneUndrawn = true;  // the running scene has not drawn its first frame yet
long presentsAtLoad = -1;  // taken after the frame that loaded it (which is never shown)

// clang-format off
// Runs kelvoro_warm_step() when the page is idle, again while it has work: at once
// after a piece of work, a little later while it only waits for decodes.
EM_JS(void, kelvoro_warm_soon, (), {
    if (!Module.kelvoroWarmSoon) {
        const idle = (run) => typeof requestIdleCallback === 'function' ? requestIdleCallback(run, { timeout: 500 })
                                                                      : setTimeout(run, 0);
        Module.kelvoroWarmSoon = (wait) => {
            if (Module.kelvoroWarmDue) return;
            Module.kelvoroWarmDue = true;
            setTimeout(() => idle(() => {
                Module.kelvoroWarmDue = false;
                const left = _kelvoro_warm_step();
                if (left) Module.kelvoroWarmSoon(left === 2 ? 30 : 0);
            }), wait);
        };
    }
    Module.kelvoroWarmSoon(0);
});
// clang-format on

bool atHand(const std::string& path) {
    struct stat file {};
    return stat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode);
}

}  // namespace

void warmPictureSoon(const std::string& path) {
    // Whether its file is at hand is asked when the request's turn comes, in idle time:
    // a select names forty pictures as it starts.
    if (!decodingInBrowser()) return;
    if (std::any_of(requests.begin(), requests.end(), [&](const Request& r) { return r.path == path; })) return;
    requests.push_back({path});
    if (!sceneUndrawn) kelvoro_warm_soon();
}

void warmupSceneLoaded() {
    requests.clear();
    sceneUndrawn = true;
    presentsAtLoad = -1;
}

void warmupAfterFrame(SdlWindowLoop& loop) {
    warmLoop = &loop;
    if (!sceneUndrawn) return;
    if (presentsAtLoad < 0) {
        presentsAtLoad = loop.presents();
        return;
    }
    if (loop.presents() == presentsAtLoad) return;
    sceneUndrawn = false;
    pixelsAheadSceneDrawn();
    loop.letGoOfWarmedPictures();
    letGoOfPicturesDecodedAhead();
    if (!requests.empty()) kelvoro_warm_soon();
}

}  // namespace kel::web

// One piece of the warm-up: starts one decode, or uploads one decoded picture. 0 when
// nothing is left, 1 when more is, 2 when what is left still decodes.
extern "C" EMSCRIPTEN_KEEPALIVE int kelvoro_warm_step() {
    using namespace kel::web;
    if (sceneUndrawn || !warmLoop) return 0;
    for (auto r = requests.begin(); r != requests.end(); ++r) {
        if (r->decoding) continue;
        if (!atHand(r->path)) {
            requests.erase(r);
            return requests.empty() ? 0 : 1;
        }
        r->decoding = true;
        decodeAhead(r->path);
        return 1;
    }
    for (auto r = requests.begin(); r != requests.end(); ++r) {
        if (!warmLoop->warmPicture(r->path)) continue;
        requests.erase(r);
        return requests.empty() ? 0 : 1;
    }
    return requests.empty() ? 0 : 2;
}
