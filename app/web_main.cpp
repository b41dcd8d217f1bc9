// kelvoro in the browser: the game on the canvas of platform/web/shell/index.html.
// The page's address takes ?seed=N (as --seed N) and ?trace=1 (every trace line on
// the console, and window.kelvoro.dump()).
#include <algorithm>
#include <iostream>
#include <string_view>
#include <utility>
#include <memory>
#include <stdexcept>

#include "app/game_start.h"
#include "app/options.h"
#include "core/game_scenes.h"
#include "platform/engine/asset_check.h"
#include "platform/engine/engine.h"
#include "platform/engine/picture_file.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/sdl_mixer_audio.h"
#include "platform/sdl/sdl_window.h"
#include "platform/web/asset_packs.h"
#include "platform/web/browser_pictures.h"
#include "platform/web/picture_warmup.h"
#include "platform/web/pixels_ahead.h"
#include "platform/web/parts_frame.h"
#include "platform/web/synced_file_system.h"
#include "platform/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, kelvoro_scene_loaded, (int boardInPlay), {
    Module.sceneLoaded(boardInPlay !== 0);
});

// The canvas's WebGL context, made as SDL's window will ask for it (which then gets this
// one): making it is a third of the window's task, which the browser counts as one.
EM_JS(void, kelvoro_make_webgl_context, (), {
    Module.canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false });
});
// clang-format on

// Scenes with a board in play, which a reload of the page would cost.
bool holdsABoard(const std::string& scene) {
    for (const char* name : {GameScenes::PUZZLE_15_PREPARE, GameScenes::PUZZLE_15_SCENE, GameScenes::IMAGE_PUZZLE_IDLE,
                             GameScenes::DRAG_PUZZLE, GameScenes::NUMIM_IDLE})
        if (scene == name) return true;
    return false;
}

const char* const kAssets = "/assets";        // packed beside the page
const char* const kDataDirectory = "/data";   // kept in the browser's storage by the page

// What comes with the page (KELVORO_WEB_MENU_ASSETS, comma-separated, from the build);
// each game's asset folder, by the start of its scenes' names; and the rest, the pack
// "shared": the packs are fetched on a game's first entry (platform/web/asset_packs.h).
const std::pair<std::string_view, const char*> kGamePacks[] = {
    {"Puzzle15", "puzzle15"}, {"ImagePuzzle", "imagepuzzle"}, {"NumIm", "numim"}, {"DragPuzzle", "dragpuzzle"}};

template <typename Visit>
void forEachPageAsset(Visit visit) {
    for (std::string_view list = KELVORO_WEB_MENU_ASSETS; !list.empty();) {
        const std::size_t comma = std::min(list.find(','), list.size());
        visit(list.substr(0, comma));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
}

bool withPage(std::string_view asset) {
    bool found = false;
    forEachPageAsset([&](std::string_view a) { found = found || a == asset; });
    return found;
}

bool inFolder(std::string_view asset, std::string_view folder) {
    return asset.size() > folder.size() && asset.starts_with(folder) && asset[folder.size()] == '/';
}

bool inSharedPack(std::string_view asset) {
    if (withPage(asset)) return false;
    for (const auto& [scenes, folder] : kGamePacks)
        if (inFolder(asset, folder)) return false;
    return true;
}

// A scene loads once its packs are here and the pictures whose pixels it reads, if read
// ahead, have been decoded by the browser.
bool sceneReady(const std::string& scene) {
    for (const auto& [scenes, folder] : kGamePacks) {
        if (!std::string_view(scene).starts_with(scenes)) continue;
        // Both are asked for at once, so that they download side by side.
        const bool shared = kel::web::packReady(kAssets, "shared", inSharedPack);
        const std::string_view game = folder;
        const bool own = kel::web::packReady(kAssets, folder, [game](std::string_view a) { return inFolder(a, game); });
        if (!shared || !own) return false;
    }
    return kel::web::pixelsAheadSettled();
}

// Start-up runs in steps, each a task of its own, so that none holds the page long:
// the menu's pictures handed to the browser to decode; the asset check (while the page
// reads the stored progress files); the engine and its first scene; the window's drawing
// context; the window. A failure in any shows on the page.
ParsedOptions parsed;
kel::PixelSize window;
kel::Engine* engine = nullptr;  // the game lives as long as the page

void attempt(void (*step)()) {
    try {
        step();
    } catch (const std::exception& e) {
        std::cerr << "kelvoro: " << e.what() << '\n';
        kel::web::showFailure(e.what());
    }
}

// Runs `step` in a task of its own, once the page has had its turn.
void after(void (*step)()) {
    emscripten_async_call([](void* next) { attempt(reinterpret_cast<void (*)()>(next)); }, reinterpret_cast<void*>(step),
                          0);
}

void openWindow() {
    // WebGL draws every frame on the page's canvas, except where the browser emulates it:
    // there frames that change only parts show them through a 2D canvas over it
    // (web::PartsFrame). ?renderer=software|webgl|webgl-parts picks one way for every
    // device (for measuring them). A named renderer batches its draw calls as the default
    // one does.
    if (const std::string renderer = kel::web::queryParameter("renderer"); renderer == "software") {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    } else if (renderer == "webgl" || renderer == "webgl-parts") {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        kel::web::showParts(renderer == "webgl" ? kel::web::PartsShown::OnCanvas : kel::web::PartsShown::OnCpu);
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The drawing needs no depth buffer, which SDL asks for unless told: WebGL would
    // clear one of the canvas's size after every frame.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    kel::runWindow(*engine, window, "Kelvoro Puzzles");
}

void makeDrawingContext() {
    // Drawn in software, the canvas takes a 2D context instead.
    if (kel::web::queryParameter("renderer") != "software") kelvoro_make_webgl_context();
    after(openWindow);
}

void startEngine() {
    kel::EngineSetup setup;
    // The game's screen is the canvas's portrait area, as in a window; the window
    // reports its own drawable size (device pixels) once it is open.
    kel::web::canvasSize(window.width, window.height);
    const kel::PixelSize screen = kel::portraitArea(window);
    setup.screenWidth = screen.width;
    setup.screenHeight = screen.height;
    setup.assetDirectory = kAssets;
    setup.decodeImage = kel::web::decodeImageInPage;
    setup.audio = std::make_shared<kel::SdlMixerAudio>(kAssets);
    setup.dataDirectory = kDataDirectory;
    setup.files = std::make_shared<kel::web::SyncedFileSystem>();
    setup.ticks = [] { return static_cast<std::uint32_t>(SDL_GetTicks()); };
    setup.seed = parsed.options.seed;
    setup.sceneReady = sceneReady;

    engine = new kel::Engine(std::move(setup));
    if (kel::web::queryParameter("trace") == "1") {
        engine->trace().enable(std::cout);
        kel::web::exposeInspector(*engine);
    }
    // At every scene load the old scene's warm-up ends, and the page reloads for a new
    // build only while no board is in play.
    engine->whenSceneLoads([](kel::Engine& e) {
        kel::web::warmupSceneLoaded();
        kel::web::pixelsAheadSceneLoaded();
        kelvoro_scene_loaded(holdsABoard(e.sceneName()) ? 1 : 0);
    });
    engine->assets().setWarmer(kel::web::warmPictureSoon);
    engine->assets().setReader(kel::web::readPixelsAhead);
    startGame(*engine);
    after(makeDrawingContext);
}

void checkAssets() {
    std::vector<std::string> args;
    if (const std::string seed = kel::web::queryParameter("seed"); !seed.empty()) args = {"--seed", seed};
    parsed = parseOptions(args);
    if (!parsed.error.empty()) throw std::runtime_error("the page's address: " + parsed.error);
    kel::verifyAssets(kAssets, withPage);
    kel::web::whenStorageRead([] { after(startEngine); });
}

void decodeMenuPictures() {
    // ?decode=game decodes every picture with the game's own decoder (for comparing both).
    if (kel::web::queryParameter("decode") == "game") kel::web::decodeInBrowser(false);
    // The pictures that come with the page are the menu's, which the first frame draws
    // unless a saved game resumes. The browser decodes them away from the page's thread
    // while the game starts: the page starts on those in place before the game's code
    // ran (platform/web/browser_pictures.js), this on any that came after.
    forEachPageAsset([](std::string_view asset) {
        if (asset.ends_with(kel::kPictureFileEnding)) kel::web::decodeAhead(std::string(kAssets) + "/" + std::string(asset));
    });
    after(checkAssets);
}

}  // namespace

int main() {
    attempt(decodeMenuPictures);
    return 0;
}
