// Assets across scene loads: a scene's pictures are let go of once the next scene has
// loaded and drawn without them, and shared while anything still holds them; a scene
// whose assets are not at hand yet loads once they are; a picture readied ahead is named
// by the file its texture reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

struct Pictures {
    std::map<std::string, int> reads;  // decodes by name
    std::map<std::string, std::weak_ptr<Texture>> made;
};

std::unique_ptr<Engine> engineReading(Pictures& pictures) {
    EngineSetup setup;
    setup.decodeImage = [&pictures](const std::string&, const std::string& name) {
        ++pictures.reads[name];
        auto t = std::make_shared<Texture>(4, 4, name);
        pictures.made[name] = t;
        return t;
    };
    setup.audio = std::make_shared<test::RecordingAudio>();
    setup.seed = 1;
    return std::make_unique<Engine>(std::move(setup));
}

void sceneOf(Engine& engine, const std::string& scene, std::vector<std::string> pictures) {
    engine.registerScene(scene, [pictures](Engine& e) {
        for (const std::string& p : pictures) e.createObject(p).add<SpriteRenderer>(e.assets().sprite(p));
    });
}

TEST(AssetRelease, PicturesTheNextSceneDoesNotUseAreLetGoOfAfterItsFirstFrame) {
    Pictures pictures;
    auto engine = engineReading(pictures);
    sceneOf(*engine, "menu", {"background", "title", "button"});
    sceneOf(*engine, "game", {"background", "tile"});
    engine->loadScene("menu");
    engine->step({}, 1 / 60.f);
    engine->step({}, 1 / 60.f);
    // Asked for outside the scene's objects, as an overlay draws: kept while asked again.
    const auto banner = engine->assets().texture("banner");
    engine->loadScene("game");
    engine->step({}, 1 / 60.f);
    engine->assets().texture("banner");
    EXPECT_FALSE(pictures.made["title"].expired()) << "kept until the new scene has drawn once";
    engine->step({}, 1 / 60.f);
    EXPECT_TRUE(pictures.made["title"].expired());
    EXPECT_TRUE(pictures.made["button"].expired());
    EXPECT_FALSE(pictures.made["background"].expired());
    EXPECT_EQ(engine->assets().keptCount(), 3u) << "background, tile, banner";

    // Back on the menu: the shared background was never read again, the others once more.
    engine->loadScene("menu");
    engine->step({}, 1 / 60.f);
    engine->step({}, 1 / 60.f);
    EXPECT_EQ(pictures.reads, (std::map<std::string, int>{{"background", 1}, {"banner", 1}, {"button", 2},
                                                           {"tile", 1}, {"title", 2}}));
    EXPECT_TRUE(pictures.made["tile"].expired());
    EXPECT_FALSE(pictures.made["banner"].expired()) << "still held here";
    // A picture released by the store but still held elsewhere is the same one when asked for.
    EXPECT_EQ(engine->assets().texture("banner"), banner);
    EXPECT_EQ(pictures.reads["banner"], 1);
}

TEST(AssetRelease, ASceneLoadWaitsUntilItsAssetsAreAtHand) {
    bool packHere = false;
    std::vector<std::string> asked;
    EngineSetup setup;
    setup.decodeImage = [](const std::string&, const std::string& name) { return std::make_shared<Texture>(4, 4, name); };
    setup.audio = std::make_shared<test::RecordingAudio>();
    setup.sceneReady = [&](const std::string& scene) {
        asked.push_back(scene);
        return scene != "game" || packHere;
    };
    Engine engine(std::move(setup));
    sceneOf(engine, "menu", {"background"});
    sceneOf(engine, "game", {"tile"});
    engine.loadScene("menu");
    engine.step({}, 1 / 60.f);
    engine.loadScene("game");
    for (int i = 0; i < 3; ++i) engine.step({}, 1 / 60.f);
    EXPECT_EQ(engine.sceneName(), "menu") << "the running scene goes on meanwhile";
    EXPECT_NE(engine.find("background"), nullptr);
    EXPECT_EQ(engine.secondsUntilDue(), 0) << "frames go on while the load waits";
    packHere = true;
    engine.step({}, 1 / 60.f);
    EXPECT_EQ(engine.sceneName(), "game");
    EXPECT_NE(engine.find("tile"), nullptr);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "menu"), 1);
}

TEST(AssetRelease, APictureWarmedOrReadAheadIsNamedByTheFileItsTextureReadsAndLoadsNothing) {
    test::TempDir dir{"warm"};
    std::filesystem::create_directories(dir.path + "/puzzle");
    // A lossless WebP's header: 8 × 8 pixels.
    test::writeBytes(dir.path + "/puzzle/tile.webp",
                     std::string("RIFF\x40\0\0\0WEBPVP8L\x20\0\0\0\x2f\x07\xc0\x01\0", 25));
    int decodes = 0;
    std::vector<std::string> decoded;
    AssetStore store(dir.path, [&](const std::string& path, const std::string& name) {
        ++decodes;
        decoded.push_back(path);
        return std::make_shared<Texture>(8, 8, name);
    });
    store.warm("puzzle/tile");  // no platform that warms or reads ahead: nothing happens
    store.readAhead("puzzle/tile");
    std::vector<std::string> warmed, read;
    store.setWarmer([&warmed](const std::string& path) { warmed.push_back(path); });
    store.setReader([&read](const std::string& path) { read.push_back(path); });
    store.warm("puzzle/tile");
    store.readAhead("puzzle/tile");
    EXPECT_EQ(store.keptCount(), 0u);
    ASSERT_EQ(warmed.size(), 1u);
    ASSERT_EQ(read.size(), 1u);
    const auto tile = store.texture("puzzle/tile");
    EXPECT_EQ(warmed[0], tile->file());
    EXPECT_EQ(decodes, 0);
    // The decoder is asked for the very file read ahead.
    tile->pixels();
    EXPECT_EQ(decoded, read);
}

}  // namespace
}  // namespace kel
