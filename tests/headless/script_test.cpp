/*
 * Covers scripts from text to engine frames. parseScriptLine() turns a line into a command or an
 * error, and ScriptRunner carries a command out on a test engine and returns an error text that is
 * empty on success. The run tests watch what the engine sees: touch phases, positions, the back
 * key and the frame count. Commands take a fixed number of frames, so the expected counts follow
 * from the script lines.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/script.h"
#include "platform/headless/script_runner.h"
#include "tests/support/test_engine.h"

namespace {

using namespace kel;

TEST(ScriptParse, ReadsEveryCommand) {
    EXPECT_TRUE(std::holds_alternative<TapCommand>(*parseScriptLine("tap 10 20", 1).command));
    // Blanks before the command and a comment after it are ignored, and the leading w marks the
    // point as one in world units.
    const auto wtap = std::get<TapCommand>(*parseScriptLine("  wtap -0.5 1.25  # a comment", 1).command);
    EXPECT_TRUE(wtap.world);
    EXPECT_FLOAT_EQ(wtap.at.x, -0.5f);
    EXPECT_FLOAT_EQ(wtap.at.y, 1.25f);
    EXPECT_TRUE(std::holds_alternative<DownCommand>(*parseScriptLine("wdown 1 2", 1).command));
    EXPECT_TRUE(std::holds_alternative<MoveCommand>(*parseScriptLine("move 1 2", 1).command));
    EXPECT_TRUE(std::holds_alternative<UpCommand>(*parseScriptLine("up", 1).command));
    EXPECT_TRUE(std::holds_alternative<Tap2Command>(*parseScriptLine("tap2 1 2 3 4", 1).command));
    EXPECT_EQ(std::get<FramesCommand>(*parseScriptLine("frames 12", 1).command).count, 12);
    EXPECT_DOUBLE_EQ(std::get<SecondsCommand>(*parseScriptLine("seconds 1.5", 1).command).seconds, 1.5);
    EXPECT_EQ(std::get<ShotCommand>(*parseScriptLine("shot out/menu.png", 1).command).file, "out/menu.png");
    EXPECT_TRUE(std::holds_alternative<DumpCommand>(*parseScriptLine("dump", 1).command));
    EXPECT_TRUE(std::holds_alternative<BackKeyCommand>(*parseScriptLine("key back", 1).command));
    EXPECT_TRUE(std::holds_alternative<PauseCommand>(*parseScriptLine("pause", 1).command));
    EXPECT_TRUE(std::holds_alternative<ResumeCommand>(*parseScriptLine("resume", 1).command));
    // A blank or comment line has neither a command nor an error, so a caller must test the error
    // text and not take a missing command for a mistake.
    for (const char* empty : {"", "   ", "# only a comment", "\t#"}) {
        const ScriptLine line = parseScriptLine(empty, 3);
        EXPECT_FALSE(line.command) << empty;
        EXPECT_TRUE(line.error.empty()) << empty;
    }
}

TEST(ScriptParse, BadLinesNameTheirNumber) {
    for (const char* bad : {"jump 1 2", "tap 1", "tap 1 2 3", "tap x y", "frames -1", "frames 1.5", "seconds",
                            "shot", "shot picture.jpg", "up now", "tap2 1 2 3", "wframes 2", "tap nan 1", "key", "key home",
                            "key back 2", "pause 5", "resume now", "wkey back",
                            // Counts and durations that no frame count holds, hex, and points beyond a float.
                            "frames 1e19", "frames 9223372036854775807", "seconds 1e300", "seconds 1e400",
                            "frames 0x10", "tap 0x10 0x10", "seconds 0x1p4", "tap inf 1", "tap 1 1e39",
                            "wmove 1e400 0", "tap2 1 2 3 -1e39"}) {
        const ScriptLine line = parseScriptLine(bad, 7);
        EXPECT_FALSE(line.command) << bad;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the line number it was given.
        EXPECT_EQ(line.error.rfind("line 7: ", 0), 0u) << bad << " -> " << line.error;
    }
}

TEST(ScriptParse, NumbersAreDecimal) {
    // A count may use an exponent as long as its value is whole: 1e2 is 100 frames, while 1.5 is
    // refused.
    EXPECT_EQ(std::get<FramesCommand>(*parseScriptLine("frames 1e2", 1).command).count, 100);
    EXPECT_EQ(std::get<FramesCommand>(*parseScriptLine("frames 2000000000", 1).command).count, 2000000000L);
    EXPECT_DOUBLE_EQ(std::get<SecondsCommand>(*parseScriptLine("seconds .5", 1).command).seconds, 0.5);
    // A leading plus, a bare trailing point and an exponent are accepted: -2e1 is -20.
    EXPECT_FLOAT_EQ(std::get<TapCommand>(*parseScriptLine("tap +3. -2e1", 1).command).at.y, -20);
}

TEST(ScriptRead, AFolderOrAMissingFileIsNoScript) {
    // A folder needs its own case because on some systems it opens like a file and fails only when
    // it is read.
    const std::string folder = testing::TempDir();
    for (const std::string& path : {folder, folder + "/no-such-script.txt"}) {
        try {
            readScript(path);
            // Reached only if readScript() did not throw.
            ADD_FAILURE() << path << " read as a script";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("cannot read script " + path, 0), 0u) << e.what();
        }
    }
}

TEST(ScriptRun, FingersFollowTheScript) {
    test::TestEngine te;
    std::vector<std::vector<Touch>> seen;
    // Copies the touches the engine shows in each update, giving one entry per frame. It writes
    // through a pointer because the engine owns the component while the list belongs to the test.
    struct Recorder : Cloneable<Recorder, ScriptComponent> {
        std::vector<std::vector<Touch>>* seen = nullptr;
        void update() override {
            std::vector<Touch> now;
            for (int i = 0; i < engine().input().touchCount(); ++i) now.push_back(engine().input().touch(i));
            seen->push_back(now);
        }
    };
    te.engine->registerScene("S", [&](Engine& e) { e.createObject("r").add<Recorder>().seen = &seen; });
    te.engine->loadScene("S");
    ScriptRunner runner(*te.engine, {1080, 1920}, [](const std::string&) {});
    // Gets the scene going, and clearing the list afterwards makes entry 0 the first frame of the
    // script.
    runner.frame();
    seen.clear();
    for (const char* line : {"tap 10 20", "down 5 5", "frames 1", "move 6 7", "up", "tap2 1 1 2 2", "seconds 0.05"}) {
        ASSERT_EQ(runner.run(*parseScriptLine(line, 1).command), "") << line;
    }
    using P = TouchPhase;
    // One row per frame: a tap takes two, down, move and up one each, "frames 1" one with the
    // finger at rest, and tap2 two with both fingers. "seconds 0.05" gives three empty frames at
    // 60 a second, which makes 11 in all.
    const std::vector<std::vector<P>> phases = {
        {P::Began}, {P::Ended}, {P::Began}, {P::Stationary}, {P::Moved}, {P::Ended}, {P::Began, P::Began},
        {P::Ended, P::Ended}, {}, {}, {}};
    ASSERT_EQ(seen.size(), phases.size());
    for (std::size_t f = 0; f < phases.size(); ++f) {
        // Stops the test on a different count, so that the loop below never indexes past the
        // recorded touches.
        ASSERT_EQ(seen[f].size(), phases[f].size()) << "frame " << f;
        for (std::size_t i = 0; i < phases[f].size(); ++i) EXPECT_EQ(seen[f][i].phase, phases[f][i]) << "frame " << f;
    }
    // Frame 4 is the move: two frames of tap, one of down and one at rest come before it.
    EXPECT_FLOAT_EQ(seen[4][0].position.x, 6);
    EXPECT_FLOAT_EQ(seen[4][0].position.y, 7);
}

TEST(ScriptRun, FingerMistakesAreBadLines) {
    test::TestEngine te;
    te.engine->registerScene("S", [](Engine&) {});
    te.engine->loadScene("S");
    ScriptRunner runner(*te.engine, {1080, 1920}, [](const std::string&) {});
    std::ostringstream err;
    // Lifting a finger that is not down parses well and fails only when it is run.
    const std::vector<ScriptLine> lines = {parseScriptLine("frames 1", 1), parseScriptLine("up", 2),
                                           parseScriptLine("frames 1", 3)};
    EXPECT_EQ(runner.runAll(lines, err), 2);
    EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
    EXPECT_EQ(te.engine->frameCount(), 1);
}

TEST(ScriptRun, WorldPointsGoThroughTheCamera) {
    test::TestEngine te(1080, 1920);
    te.engine->registerScene("S", [](Engine&) {});
    te.engine->loadScene("S");
    ScriptRunner runner(*te.engine, {1080, 1920}, [](const std::string&) {});
    ASSERT_EQ(runner.run(*parseScriptLine("wdown 2.5 -5", 1).command), "");
    // The world origin is the middle of the screen and a unit is 192 pixels, so x is 540 + 480 =
    // 1020. World y points up and screen y down, so -5 lands on the bottom, at 960 + 960 = 1920.
    EXPECT_FLOAT_EQ(te.engine->input().touch(0).position.x, 540 + 2.5f * 192);
    EXPECT_FLOAT_EQ(te.engine->input().touch(0).position.y, 1920);
}

TEST(ScriptRun, OnALandscapeWindowPointsMapIntoThePortraitScreenAndBarsReachNothing) {
    test::TestEngine te(810, 1080);
    te.engine->registerScene("S", [](Engine&) {});
    te.engine->loadScene("S");
    // An 810 wide screen in a 1920 wide window leaves bars of (1920 - 810) / 2 = 555 pixels.
    // Window x 600 is therefore screen x 45, and the world origin is at 405.
    ScriptRunner runner(*te.engine, {1920, 1080}, [](const std::string&) {});
    runner.frame();
    ASSERT_EQ(runner.run(*parseScriptLine("down 600 100", 1).command), "");
    ASSERT_EQ(te.engine->input().touchCount(), 1);
    EXPECT_FLOAT_EQ(te.engine->input().touch(0).position.x, 45);
    ASSERT_EQ(runner.run(*parseScriptLine("up", 2).command), "");
    ASSERT_EQ(runner.run(*parseScriptLine("wdown 0 0", 3).command), "");
    EXPECT_FLOAT_EQ(te.engine->input().touch(0).position.x, 405);
    ASSERT_EQ(runner.run(*parseScriptLine("up", 4).command), "");
    // The screen covers window x from 555 up to 1365, so these points are just outside it on
    // either side. The command succeeds, but the engine gets no touch.
    for (const char* bar : {"tap 554 500", "tap 1365 500"}) {
        ASSERT_EQ(runner.run(*parseScriptLine(bar, 5).command), "") << bar;
        EXPECT_EQ(te.engine->input().touchCount(), 0) << bar;
    }
}

TEST(ScriptRun, BackKeyIsOneFrameAndTheBackgroundTakesNoInput) {
    test::TestEngine te;
    te.engine->registerScene("S", [](Engine&) {});
    te.engine->loadScene("S");
    ScriptRunner runner(*te.engine, {1080, 1920}, [](const std::string&) {});
    runner.frame();
    // The key press runs its own frame, and the next frame no longer shows it.
    ASSERT_EQ(runner.run(BackKeyCommand{}), "");
    EXPECT_TRUE(te.engine->input().backPressedThisFrame());
    EXPECT_EQ(te.engine->frameCount(), 2);
    runner.frame();
    EXPECT_FALSE(te.engine->input().backPressedThisFrame());

    EXPECT_NE(runner.run(ResumeCommand{}), "") << "not in the background";
    ASSERT_EQ(runner.run(PauseCommand{}), "");
    EXPECT_TRUE(te.engine->paused());
    // Input and a second pause are refused in the background, and the refused commands run no
    // frame.
    for (const char* line : {"tap 1 1", "down 1 1", "key back", "pause"})
        EXPECT_NE(runner.run(*parseScriptLine(line, 1).command), "") << line;
    for (const char* line : {"frames 3", "seconds 0.05", "dump"})
        EXPECT_EQ(runner.run(*parseScriptLine(line, 1).command), "") << line;
    // Three frames ran before the pause, and "frames 3" and "seconds 0.05" add three each. Pausing
    // and dumping add none.
    EXPECT_EQ(te.engine->frameCount(), 9);
    ASSERT_EQ(runner.run(ResumeCommand{}), "");
    EXPECT_FALSE(te.engine->paused());

    ASSERT_EQ(runner.run(*parseScriptLine("down 1 1", 1).command), "");
    // The finger must be lifted before the script may go to the background.
    EXPECT_NE(runner.run(PauseCommand{}), "") << "a finger is down";
}

}  // namespace
