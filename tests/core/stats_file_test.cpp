/*
 * Checks how the table of best results, moves and seconds per board, turns into text and back, and
 * how it survives on disk. The first two tests call bestsFileText and readBests on plain strings;
 * the others build a Stats, whose engine keeps its files under a fresh temporary directory, and go
 * through saveBests and loadBests. Where a step goes wrong, they count the lines on standard error
 * as well as looking at the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/stats_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

using kel::test::fileBytes;
using kel::test::TempDir;
using kel::test::writeBytes;

// The UTF-8 byte order mark. bestsFileText writes it before the JSON, and readBests accepts text
// with or without it.
const std::string kMark = "\xEF\xBB\xBF";

struct Stats {
    kel::Engine& engine() { return *te.engine; }
    std::string file() const { return temp.path + "/Kelvoro/stats.json"; }

    // Must stay above `te`: members are built in the order they are declared, and the engine's
    // initialiser reads temp.path.
    TempDir temp{"stats"};
    kel::test::TestEngine te{1080, 1920, temp.path};
};

// Runs `f` and returns what it wrote to standard error.
template <class F>
std::string stderrOf(F&& f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(StatsFile, TheFileHoldsTheMarkAndEveryBoardsTwoFigures) {
    const BestTable table{{"puzzle15/4", {57, 83}}, {"imagepuzzle/3/6", {40, 125}}};
    const std::string text = bestsFileText(table);
    EXPECT_EQ(text, kMark + R"({"bests":{"imagepuzzle/3/6":{"moves":40,"seconds":125},"puzzle15/4":{"moves":57,"seconds":83}}})");
    EXPECT_EQ(readBests(text), table);
    EXPECT_EQ(readBests(R"({"bests":{}})"), BestTable{}) << "without the mark, and empty";
}

TEST(StatsFile, ADamagedTextHoldsNoBests) {
    // Both figures must be present as whole JSON numbers from 0 to 2147483647, so 2147483648 fails
    // by one. The answer is nullopt, which differs from the empty table that a valid file without
    // boards gives.
    const char* damaged[] = {
        "",
        "{",
        "[]",
        "{}",
        R"({"bests":[]})",
        R"({"bests":{"puzzle15/3":7}})",
        R"({"bests":{"puzzle15/3":{"moves":7}}})",
        R"({"bests":{"puzzle15/3":{"moves":7,"seconds":-1}}})",
        R"({"bests":{"puzzle15/3":{"moves":7.5,"seconds":1}}})",
        R"({"bests":{"puzzle15/3":{"moves":"7","seconds":1}}})",
        R"({"bests":{"puzzle15/3":{"moves":2147483648,"seconds":1}}})",
        R"({"bests":{"puzzle15/3":{"moves":7,"seconds":1}},"x")",
    };
    for (const char* text : damaged) EXPECT_EQ(readBests(text), std::nullopt) << text;
    EXPECT_EQ(readBests(R"({"bests":{"puzzle15/3":{"moves":2147483647,"seconds":0}}})"),
              (BestTable{{"puzzle15/3", {2147483647, 0}}}));
}

TEST(StatsFile, ASaveIsReadBackAndNoFileMeansNoBests) {
    Stats s;
    EXPECT_EQ(loadBests(s.engine()), BestTable{});
    EXPECT_FALSE(fs::exists(s.file())) << "loading creates nothing";
    const BestTable table{{"numim/5", {90, 200}}};
    saveBests(s.engine(), table);
    EXPECT_EQ(loadBests(s.engine()), table);
    EXPECT_FALSE(fs::exists(s.file() + ".new"));
}

TEST(StatsFile, ADamagedFileGivesNoBestsWithOneLineAndIsReplacedAtTheNextSave) {
    Stats s;
    writeBytes(s.file(), kMark + R"({"bests":{"puzzle15/3":{"moves":)");
    const std::string err = stderrOf([&] {
        // Loaded twice on purpose: the two calls together may write just one line.
        EXPECT_EQ(loadBests(s.engine()), BestTable{});
        EXPECT_EQ(loadBests(s.engine()), BestTable{});
    });
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_NE(err.find("stats.json"), std::string::npos) << err;

    const BestTable table{{"puzzle15/3", {25, 14}}};
    saveBests(s.engine(), table);
    EXPECT_EQ(fileBytes(s.file()), bestsFileText(table));
    EXPECT_EQ(stderrOf([&] { EXPECT_EQ(loadBests(s.engine()), table); }), "");
}

TEST(StatsFile, AFileThatCannotBeReadIsKeptAsItIs) {
    Stats s;
    // Unlike a damaged file, which the next save replaces, this one must survive the save below.
    fs::create_directories(s.file());  // a folder where the file should be
    std::string err = stderrOf([&] { EXPECT_EQ(loadBests(s.engine()), BestTable{}); });
    EXPECT_EQ(lines(err), 1) << err;
    err = stderrOf([&] { saveBests(s.engine(), {{"numim/3", {9, 9}}}); });
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_TRUE(fs::is_directory(s.file()));
}

TEST(StatsFile, AFailedSaveCostsOneLineAndLeavesNoTemporaryFile) {
    Stats s;
    saveBests(s.engine(), {{"numim/3", {9, 9}}});
    fs::remove(s.file());
    writeBytes(s.file() + "/inside", "");  // the rename over a full folder fails
    const std::string err = stderrOf([&] { saveBests(s.engine(), {{"numim/3", {8, 8}}}); });
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_FALSE(fs::exists(s.file() + ".new"));
}

}  // namespace
