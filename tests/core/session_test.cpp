/*
 * Checks that a game in progress is saved to session.json and taken up again at the next start.
 * writeSession stores the scene, mute flag and board; openingScene reads them back, has the
 * scene's registered check approve the board and names the scene to open, and takeResumedSession
 * then hands the session over once. A file that is refused leads to the select scene and one line
 * on standard error. SessionKeeper decides in which frame a changed board is written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/progress_files.h"
#include "core/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using kel::test::fileBytes;
using kel::test::TempDir;
using kel::test::writeBytes;

constexpr const char* kPlay = "TestPlayScene";

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A play scene whose boards are objects with "ok": true.
class SessionTest : public ::testing::Test {
protected:
    // The check returns an empty string to accept a board and a reason to refuse it. It sets
    // tiles_number only once the board has passed, so a refused one leaves GameModel as it was. It
    // captures this fixture, so it is registered afresh for each test.
    void SetUp() override {
        GameModel::reset();
        addResumableScene(kPlay, [this](kel::Engine&, const nlohmann::json& board) -> std::string {
            ++checks;
            if (board.value("ok", false) != true) return "the board says no";
            GameModel::tiles_number(4);
            return {};
        });
    }

    std::string path() const { return dir.path + "/Kelvoro/session.json"; }
    std::string progress() const { return dir.path + "/Kelvoro/" + ProgressFiles::NUMIM_FILE; }

    // The opening scene and what start-up wrote on standard error.
    std::pair<std::string, std::string> open() {
        testing::internal::CaptureStderr();
        std::string scene = openingScene(*te.engine);
        return {scene, testing::internal::GetCapturedStderr()};
    }

    // dir comes before te because the engine takes its path, and members are destroyed in reverse,
    // so the engine goes before the folder.
    TempDir dir{"session"};
    kel::test::TestEngine te{1080, 1920, dir.path};
    int checks = 0;
};

TEST_F(SessionTest, WithoutAFileTheMenuOpensAndNothingIsSaid) {
    const auto [scene, err] = open();
    EXPECT_EQ(scene, GameScenes::SELECT_SCENE);
    EXPECT_EQ(err, "");
    EXPECT_FALSE(takeResumedSession(kPlay));
}

TEST_F(SessionTest, ASavedBoardOpensItsSceneSetUpAsAfterTheMenu) {
    GameModel::is_mute(true);
    writeSession(*te.engine, kPlay, {{"ok", true}, {"cells", {3, 1, 2}}});
    EXPECT_EQ(fileBytes(path()), R"({"version":1,"scene":"TestPlayScene","mute":true,"board":{"cells":[3,1,2],"ok":true}})");
    GameModel::reset();

    const auto [scene, err] = open();
    EXPECT_EQ(scene, kPlay);
    EXPECT_EQ(err, "");
    EXPECT_EQ(GameModel::tiles_number(), 4) << "the check set the select scene's fields";
    EXPECT_TRUE(GameModel::is_mute());
    EXPECT_FLOAT_EQ(GameModel::scene_unit_w(), 5.62f);
    // Opening a play scene directly skips the menu, so start-up itself has to set the metrics and
    // create the monetization manager.
    kel::SceneObject* manager = GameModel::monetizationManager().get();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->get<MonetizationManager>(), nullptr);

    const auto resumed = takeResumedSession(kPlay);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->board["cells"], nlohmann::json({3, 1, 2}));
    EXPECT_TRUE(resumed->mute);
    EXPECT_FALSE(takeResumedSession(kPlay)) << "handed out once";
}

TEST_F(SessionTest, ABadSessionOpensTheMenuWithOneLineAndIsReplacedByTheNextSave) {
    writeBytes(progress(), "\xEF\xBB\xBF{\"level\":2}");
    // sessionText must give the very bytes writeSession stores, as the end of the loop compares
    // them. Padded with spaces it is still valid JSON, so the last case can be refused for its
    // size alone.
    const std::string good = sessionText(kPlay, false, {{"ok", true}});
    const std::string cases[] = {
        "",
        "{\"version\":1,",
        "[1,2,3]",
        "\"session\"",
        R"({"scene":"TestPlayScene","mute":false,"board":{"ok":true}})",
        R"({"version":2,"scene":"TestPlayScene","mute":false,"board":{"ok":true}})",
        R"({"version":"1","scene":"TestPlayScene","mute":false,"board":{"ok":true}})",
        R"({"version":1.5,"scene":"TestPlayScene","mute":false,"board":{"ok":true}})",
        R"({"version":1,"scene":"SelectScene","mute":false,"board":{"ok":true}})",
        R"({"version":1,"scene":7,"mute":false,"board":{"ok":true}})",
        R"({"version":1,"scene":"TestPlayScene","board":{"ok":true}})",
        R"({"version":1,"scene":"TestPlayScene","mute":false,"board":[1]})",
        R"({"version":1,"scene":"TestPlayScene","mute":false,"board":{"ok":false}})",
        good + std::string(kMaxSessionFileBytes, ' '),  // over 64 KiB
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        writeBytes(path(), text);
        // The check would set 4, so a 0 that survives shows that nothing was applied.
        GameModel::tiles_number(0);
        const auto [scene, err] = open();
        EXPECT_EQ(scene, GameScenes::SELECT_SCENE);
        EXPECT_EQ(lines(err), 1) << err;
        EXPECT_NE(err.find("session.json"), std::string::npos) << err;
        EXPECT_EQ(GameModel::tiles_number(), 0) << "nothing of a refused session is kept";
        EXPECT_FALSE(takeResumedSession(kPlay));
        EXPECT_EQ(fileBytes(path()), text) << "left for the next save";
        EXPECT_EQ(fileBytes(progress()), "\xEF\xBB\xBF{\"level\":2}");

        writeSession(*te.engine, kPlay, {{"ok", true}});
        EXPECT_EQ(fileBytes(path()), good);
    }
}

TEST_F(SessionTest, AnUnreadableSessionIsKeptUntilAStartUpReadsIt) {
    fs::create_directories(dir.path + "/Kelvoro");
    // A plain open of a FIFO for reading waits for a writer, so start-up must turn this path down
    // without hanging.
    ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
    auto [scene, err] = open();
    EXPECT_EQ(scene, GameScenes::SELECT_SCENE);
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_NE(err.find("keeping"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    writeSession(*te.engine, kPlay, {{"ok", true}});
    writeSession(*te.engine, kPlay, {{"ok", true}});
    removeSession(*te.engine);
    EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1) << "said once";
    EXPECT_TRUE(fs::is_fifo(path())) << "saves and removal leave it alone";

    // Once it is gone, saves go on.
    fs::remove(path());
    writeSession(*te.engine, kPlay, {{"ok", true}});
    EXPECT_TRUE(fileBytes(path()));
}

TEST_F(SessionTest, AFileSystemErrorCostsOneLineNeverTheGame) {
    // A directory can't be replaced by renaming a file over it, so the save fails although the
    // folder around it can be written.
    fs::create_directories(path());  // a folder where the file goes
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(writeSession(*te.engine, kPlay, {{"ok", true}}));
    EXPECT_NO_THROW(writeSession(*te.engine, kPlay, {{"ok", true}}));
    EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1) << "the next saves fail alike";
    EXPECT_FALSE(fs::exists(path() + ".new")) << "the temporary file goes";
}

TEST_F(SessionTest, TheKeeperSavesAChangeInTheFirstFrameNoTouchBeginsInAndStopsAtTheEnd) {
    SessionKeeper keeper(kPlay);
    int board = 1;
    auto encode = [&] { return nlohmann::json{{"ok", true}, {"n", board}}; };
    // A missing file reads as an empty object and gives a null board, so a comparison fails
    // instead of the parse throwing.
    auto saved = [&] { return nlohmann::json::parse(fileBytes(path()).value_or("{}")).value("board", nlohmann::json{}); };

    keeper.changed();
    // The engine's frame runs first because the keeper goes by that frame's touches. The change
    // stays pending until the next frame, in which the touch ends and none begins.
    te.frame({{0, kel::TouchPhase::Began, {540, 960}}});
    keeper.frame(*te.engine, encode);
    EXPECT_FALSE(fs::exists(path())) << "not in a frame in which a touch begins";
    EXPECT_TRUE(keeper.pending());
    te.frame({{0, kel::TouchPhase::Ended, {540, 960}}});
    keeper.frame(*te.engine, encode);
    EXPECT_EQ(saved(), encode());
    EXPECT_FALSE(keeper.pending());

    // The board changes without a call to changed(), so frame() leaves the old 1 in the file.
    // saveNow() writes without waiting for that mark.
    board = 2;
    keeper.frame(*te.engine, encode);
    EXPECT_EQ(saved()["n"], 1) << "nothing changed, nothing saved";
    keeper.saveNow(*te.engine, encode());
    EXPECT_EQ(saved()["n"], 2);

    // end() removes the file and shuts the keeper for good: a later changed(), frame() or
    // saveNow() must not bring the finished game back.
    keeper.end(*te.engine);
    EXPECT_FALSE(fs::exists(path()));
    keeper.changed();
    keeper.frame(*te.engine, encode);
    keeper.saveNow(*te.engine, encode());
    EXPECT_FALSE(fs::exists(path())) << "an ended game saves no more";
}

}  // namespace
