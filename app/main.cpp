// kelvoro: the game in a window, or headless under a script (see --help).
#include <SDL.h>

#include <iostream>
#include <memory>

#include "app/game_start.h"
#include "app/options.h"
#include "core/game_model.h"
#include "platform/engine/asset_check.h"
#include "platform/engine/engine.h"
#include "platform/engine/memory_file_system.h"
#include "platform/engine/viewport.h"
#include "platform/headless/script_runner.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/heap_policy.h"
#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/sdl_mixer_audio.h"
#include "platform/sdl/sdl_screenshot.h"
#include "platform/sdl/sdl_window.h"

namespace {

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

std::string sdlPath(char* path, const char* what) {
    if (!path) throw std::runtime_error(std::string("cannot find the ") + what + ": " + SDL_GetError());
    std::string out = withoutTrailingSlash(path);
    SDL_free(path);
    return out;
}

int run(const Options& options) {
    // Pictures come and go with the scenes: their pixel buffers are mapped on their
    // own, so that memory a scene let go of returns to the system.
    kel::mapLargeBuffersOnTheirOwn();
    const std::string assets = sdlPath(SDL_GetBasePath(), "game's folder") + "/assets";
    kel::verifyAssets(assets);

    std::vector<kel::ScriptLine> script;
    if (options.headless) script = kel::readScript(options.script);

    const auto [width, height] = options.screen.value_or(options.headless ? std::pair{1080, 1920} : std::pair{540, 960});
    // The game's screen is the window's portrait area (the window itself on a portrait
    // screen); a window reports its own drawable size once it is open.
    const kel::PixelSize window{width, height};
    const kel::PixelSize screen = kel::portraitArea(window);
    std::string dataDirectory;
    std::shared_ptr<kel::FileSystem> files;
    if (options.dataDir) {
        dataDirectory = withoutTrailingSlash(*options.dataDir);
    } else if (char* folder = SDL_GetPrefPath("Kelvoro", "Puzzles")) {
        dataDirectory = sdlPath(folder, "data folder");
    } else {
        // Neither HOME nor XDG_DATA_HOME, say: the game plays, and keeps progress while it runs.
        std::cerr << "kelvoro: progress is kept only while the game runs: no data folder (" << SDL_GetError()
                  << "; --data-dir DIR gives one)\n";
        dataDirectory = "/memory";
        files = std::make_shared<kel::MemoryFileSystem>();
    }
    auto makeGame = [&](long firstFrame) {
        kel::EngineSetup setup;
        setup.screenWidth = screen.width;
        setup.screenHeight = screen.height;
        setup.assetDirectory = assets;
        setup.decodeImage = kel::decodeImageFile;
        if (options.headless) setup.audio = std::make_shared<kel::SilentAudio>(assets);
        else setup.audio = std::make_shared<kel::SdlMixerAudio>(assets);
        setup.dataDirectory = dataDirectory;
        setup.files = files;
        setup.ticks = [] { return static_cast<std::uint32_t>(SDL_GetTicks()); };
        setup.seed = options.seed;
        setup.firstFrame = firstFrame;
        auto engine = std::make_unique<kel::Engine>(std::move(setup));
        if (options.headless) engine->trace().enable(std::cout);
        startGame(*engine);
        return engine;
    };
    std::unique_ptr<kel::Engine> engine = makeGame(0);

    if (!options.headless) {
        kel::runWindow(*engine, window, "Kelvoro Puzzles");
        return 0;
    }
    // A restart drops the engine as a killed process is dropped: nothing is saved, and
    // everything the process held (the game model too) starts afresh.
    auto restart = [&](long frame) -> kel::Engine& {
        engine.reset();
        GameModel::reset();
        engine = makeGame(frame);
        return *engine;
    };
    kel::SoftwareScreenshot screenshot;
    kel::ScriptRunner runner(
        *engine, window, [&](const std::string& file) { screenshot.write(*engine, window, file); }, restart);
    runner.frame();  // the menu is loaded and started before the first line runs
    const int status = runner.runAll(script, std::cerr);
    std::cout.flush();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::cerr << "kelvoro: " << parsed.error << " (see kelvoro --help)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        const int status = run(parsed.options);
        SDL_Quit();
        return status;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "kelvoro: " << e.what() << '\n';
        return 1;
    }
}
