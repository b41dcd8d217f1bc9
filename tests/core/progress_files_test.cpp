/*
 * Tests how puzzle levels are saved to and loaded from small JSON files in the Kelvoro folder of a
 * data directory. Most tests write a file directly, run loadProgressLevel or saveProgressLevel
 * through an engine, and then compare the bytes on disk and the lines on stderr. File systems that
 * stop, refuse reads or refuse writes are handed to the engine to show what survives a failure.
 * The merge tests settle which of two saves wins, given the level both started from, and the last
 * test runs two real processes against one folder.
 */
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/game_model.h"
#include "core/progress_files.h"
#include "core/progress_merge.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

using kel::test::fileBytes;
using kel::test::TempDir;
using kel::test::writeBytes;

// The UTF-8 byte order mark, three bytes long. A save puts it in front of the JSON; a load accepts
// files with or without it.
const std::string kMark = "\xEF\xBB\xBF";

// An engine whose data directory is a fresh temporary directory.
struct Progress {
    // A test that passes its own file system keeps a pointer to it and can change its behaviour
    // while the engine is running.
    explicit Progress(std::shared_ptr<kel::FileSystem> files = {}, std::string dataDir = {})
        : root(dataDir.empty() ? temp.path : std::move(dataDir)), te(1080, 1920, root, {}, std::move(files)) {}

    kel::Engine& engine() { return *te.engine; }
    std::string dir() const { return root + "/Kelvoro"; }
    std::string file(const std::string& name) const { return dir() + "/" + name; }

    // The order of these members matters: root takes its value from temp, and te is built on root.
    // Destruction runs the other way, so the engine goes before the directory it works in.
    TempDir temp{"progress"};
    std::string root;
    kel::test::TestEngine te;
};

// ---- What a save writes ----

TEST(ProgressFiles, ASaveWritesTheMarkAndOneCompactMember) {
    const struct {
        const char* file;
        const char* key;
        int level;
        const char* json;
    } cases[] = {
        {ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 3, R"({"drag_puzzle_level":3})"},
        {ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY, 12, R"({"imgage_puzzle_level":12})"},
        {ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY, 1, R"({"level":1})"},
        {ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY, -7, R"({"level":-7})"},
        {ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 0, R"({"drag_puzzle_level":0})"},
    };
    // A new directory for each case keeps the files of earlier cases out of the count of directory
    // entries below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Progress p;
        saveProgressLevel(p.engine(), c.file, c.key, c.level);
        EXPECT_EQ(fileBytes(p.file(c.file)), kMark + c.json);
        EXPECT_EQ(progressFileText(c.key, c.level), kMark + c.json);
        EXPECT_EQ(std::distance(fs::directory_iterator(p.dir()), fs::directory_iterator()), 1)
            << "nothing but the progress file is left behind";
    }
    Progress p;
    saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 3);
    // 3 bytes of mark and 23 of JSON. A space or a final newline would change the sum.
    EXPECT_EQ(fileBytes(p.file(ProgressFiles::DRAG_FILE))->size(), 26u);
}

TEST(ProgressFiles, ThePyramidLevelGoesToTheDragFile) {
    Progress p;
    GameModel::writeDragPuzzleNewLevel(p.engine(), 5);
    EXPECT_EQ(fileBytes(p.file(ProgressFiles::DRAG_FILE)), kMark + R"({"drag_puzzle_level":5})");
    EXPECT_FALSE(fs::exists(p.file(ProgressFiles::IMAGE_FILE)));
}

TEST(ProgressFiles, TheFirstLoadCreatesTheDirectoryAndAFileAtLevelOne) {
    Progress p;
    // Creating the engine must not create the folder; the load below has to do it.
    ASSERT_FALSE(fs::exists(p.dir()));
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY), 1);
    EXPECT_TRUE(fs::is_directory(p.dir()));
    EXPECT_EQ(fileBytes(p.file(ProgressFiles::IMAGE_FILE)), progressFileText(ProgressFiles::IMAGE_KEY, 1));

    // A later load reads what was saved in between.
    saveProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY, 8);
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY), 8);
}

TEST(ProgressFiles, ASaveAfterTheFileWasDeletedRecreatesIt) {
    Progress p;
    // This load creates the file, so the save below meets a file that existed earlier in the same
    // run and then vanished.
    loadProgressLevel(p.engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY);
    fs::remove(p.file(ProgressFiles::NUMIM_FILE));
    saveProgressLevel(p.engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY, 6);
    EXPECT_EQ(fileBytes(p.file(ProgressFiles::NUMIM_FILE)), progressFileText(ProgressFiles::NUMIM_KEY, 6));

    fs::remove_all(p.dir());
    // Level 2 is written although 6 was saved before: with the file gone there is no stored level
    // for it to lose against.
    saveProgressLevel(p.engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY, 2);
    EXPECT_EQ(fileBytes(p.file(ProgressFiles::NUMIM_FILE)), progressFileText(ProgressFiles::NUMIM_KEY, 2));
}

// ---- Reading ----

TEST(ProgressFiles, ReadsTheLevelFromAnyJsonObject) {
    // An object always yields a number here. Fractions are cut toward zero, 2.9 to 2 and -2.5 to
    // -2; a missing key or a value that is not a number gives 0; of two equal keys the last
    // counts. Marks are skipped between tokens, but inside the quotes a mark belongs to the key,
    // which then no longer matches.
    const struct {
        const char* what;
        std::string text;
        int level;
    } cases[] = {
        {"as written", kMark + R"({"level":7})", 7},
        {"without a mark", R"({"level":7})", 7},
        {"no key", "{}", 0},
        {"other keys only", R"({"drag_puzzle_level":4})", 0},
        {"key in another case", R"({"Level":4})", 0},
        {"spread over lines", "{\n  \"level\" : 4\n}\n", 4},
        {"numeric string", R"({"level":"5"})", 5},
        {"fraction", R"({"level":2.9})", 2},
        {"negative fraction", R"({"level":-2.5})", -2},
        {"fraction in a string", R"({"level":"4.5"})", 4},
        {"negative", R"({"level":-3})", -3},
        {"duplicate key, last counts", R"({"level":3,"level":9})", 9},
        {"duplicate key, last is not a number", R"({"level":3,"level":null})", 0},
        {"null", R"({"level":null})", 0},
        {"true", R"({"level":true})", 0},
        {"false", R"({"level":false})", 0},
        {"array", R"({"level":[5]})", 0},
        {"object", R"({"level":{"level":5}})", 0},
        {"words", R"({"level":"five"})", 0},
        {"empty string", R"({"level":""})", 0},
        {"marks between tokens", kMark + "{" + kMark + "\"level\"" + kMark + ":" + kMark + " 6" + kMark + "}" + kMark, 6},
        {"a mark inside the key is part of it", "{\"" + kMark + "level\":6}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs each text through the reader alone and then through an engine and a real file. The
        // 0 of an object without a usable level must come out of the load as 0, and not turn into
        // the 1 that stands for a new file.
        EXPECT_EQ(readProgressLevel(c.text, "level"), c.level);

        Progress p;
        writeBytes(p.file(ProgressFiles::NUMIM_FILE), c.text);
        EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY), c.level);
        EXPECT_EQ(fileBytes(p.file(ProgressFiles::NUMIM_FILE)), c.text) << "a load never rewrites an object";
    }
}

TEST(ProgressFiles, AFileWithoutAJsonObjectReadsAsLevelOneUntilTheNextSave) {
    // The text has to be one valid object from end to end: with something after the closing brace,
    // or bad bytes in an unrelated string, even a readable level 4 is refused. The reader answers
    // nullopt, which keeps these files apart from objects whose level reads as 0.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"only the mark", kMark},
        {"truncated", kMark + R"({"level":)"},
        {"garbage", "level=4"},
        {"array", "[1]"},
        {"number", "5"},
        {"string", R"("level")"},
        {"trailing text", R"({"level":4} x)"},
        {"invalid UTF-8 outside strings", "\xFF\xFE{\"level\":4}"},
        {"invalid UTF-8 inside a string", "{\"level\":4,\"name\":\"\xC3\x28\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readProgressLevel(c.text, "level"), std::nullopt);

        Progress p;
        const std::string path = p.file(ProgressFiles::NUMIM_FILE);
        writeBytes(path, c.text);
        // Starts at a value the load must not return, so that the 1 checked below has to come from
        // the load.
        int level = 0;
        EXPECT_NO_THROW(level = loadProgressLevel(p.engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY));
        EXPECT_EQ(level, 1);
        EXPECT_EQ(fileBytes(path), c.text) << "left for the next save to replace";

        saveProgressLevel(p.engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY, 3);
        // Damaged text holds no level that could win over the new one, so level 3 replaces it.
        EXPECT_EQ(fileBytes(path), progressFileText(ProgressFiles::NUMIM_KEY, 3));
        EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY), 3);
    }
}

TEST(ProgressFiles, LevelsBelowOnePlayAsOne) {
    const struct {
        int stored, played;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {12, 12}, {40, 40}};
    // Only the low end is lifted: -5 and 0 become 1, while 40 passes through unchanged.
    for (const auto& c : cases) EXPECT_EQ(playableLevel(c.stored), c.played) << c.stored;
}

// ---- Saves that are cut short ----

// The process dying in the middle of a save. Not a std::exception, so that nothing in
// the game can catch it as an error and carry on.
struct Killed {};

// The device's file system, with the process killed at the k-th operation (1-based):
// before it runs, after it ran, or — for writes — with only part of the bytes written.
class DyingFileSystem : public kel::FileSystem {
public:
    enum class Death { Before, After, PartWritten };

    int killAt = 0;  // 0: never
    Death death = Death::Before;
    std::size_t bytesWritten = 0;  // for PartWritten
    // Counts queries as well as changes, which is why const methods must be able to raise it. Step
    // k is found in names at k - 1.
    mutable int operations = 0;
    mutable std::vector<std::string> names;

    bool exists(const std::string& path) const override {
        return run("exists", [&] { return real.exists(path); });
    }
    bool isDirectory(const std::string& path) const override {
        return run("isDirectory", [&] { return real.isDirectory(path); });
    }
    kel::FileError createDirectories(const std::string& path) override {
        return run("createDirectories", [&] { return real.createDirectories(path); });
    }
    kel::FileRead readAll(const std::string& path, std::size_t maxBytes) const override {
        return run("readAll", [&] { return real.readAll(path, maxBytes); });
    }
    kel::FileError writeAll(const std::string& path, const std::string& bytes) override {
        // Handled apart from run, which can only stop before or after a whole operation. The count
        // has not gone up yet for this call, hence the + 1. This branch counts and names the step
        // itself, so that the numbering stays the same as in a run that is not killed.
        if (operations + 1 == killAt && death == Death::PartWritten) {
            ++operations;
            names.push_back("writeAll");
            (void)real.writeAll(path, bytes.substr(0, std::min(bytesWritten, bytes.size())));
            throw Killed{};
        }
        return run("writeAll", [&] { return real.writeAll(path, bytes); });
    }
    kel::FileError rename(const std::string& from, const std::string& to) override {
        return run("rename", [&] { return real.rename(from, to); });
    }
    // Neither counted nor a point to die at: an exception leaving a noexcept function would end
    // the whole test program.
    void remove(const std::string& path) noexcept override { real.remove(path); }

private:
    // Passes an operation on to the real file system, counting it first. The first operation is
    // therefore number 1, and a killAt of 0 matches none.
    template <class F>
    auto run(const char* name, F f) const -> decltype(f()) {
        ++operations;
        names.emplace_back(name);
        const bool dies = operations == killAt;
        if (dies && death == Death::Before) throw Killed{};
        auto result = f();
        // The operation has taken effect on disk by now, but the caller never learns its result.
        if (dies) throw Killed{};
        return result;
    }

    mutable kel::LocalFileSystem real;
};

const char* deathName(DyingFileSystem::Death d) {
    switch (d) {
        case DyingFileSystem::Death::Before: return "before";
        case DyingFileSystem::Death::After: return "after";
        case DyingFileSystem::Death::PartWritten: return "part written";
    }
    return "?";
}

// Runs the save once unharmed to learn its file operations, then repeats it from the same starting
// state for each operation and each way of dying there. Whatever the moment, the file must hold
// its old content or the complete new one, and the next run must be able to load and save.
TEST(ProgressFiles, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
    const std::string key = ProgressFiles::IMAGE_KEY;
    const std::string name = ProgressFiles::IMAGE_FILE;
    const std::string newText = progressFileText(key, 7);
    const struct {
        const char* what;
        std::optional<std::string> old;  // the file before the save
        bool firstLoad;                  // the save a first load makes, instead of saving 7
    } scenarios[] = {
        {"replacing a saved level", progressFileText(key, 4), false},
        {"replacing a damaged file", std::string("{\"imgage_puz"), false},
        {"no file yet", std::nullopt, false},
        {"the first load", std::nullopt, true},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.what);
        // A first load writes level 1 by itself, so that is the new content to expect there; the
        // other scenarios save level 7.
        const std::string expectedNew = s.firstLoad ? progressFileText(key, 1) : newText;
        auto act = [&](kel::Engine& engine) {
            if (s.firstLoad) loadProgressLevel(engine, name, key);
            else saveProgressLevel(engine, name, key, 7);
        };

        // A save that runs to the end, to learn its steps.
        auto counting = std::make_shared<DyingFileSystem>();
        {
            Progress p(counting);
            if (s.old) writeBytes(p.file(name), *s.old);
            act(p.engine());
            ASSERT_EQ(fileBytes(p.file(name)), expectedNew);
        }
        // The count starts with the creation of the engine, but a kill is expected only inside
        // act. Creating an engine must therefore not touch the file system, or the step numbers
        // would no longer point into the save.
        const int steps = counting->operations;
        // With no steps the loop below would not run once, and the test would pass without having
        // killed anything.
        ASSERT_GT(steps, 0) << "the save does not go through the engine's file system";

        for (int k = 1; k <= steps; ++k) {
            const std::string step = counting->names[static_cast<std::size_t>(k - 1)];
            std::vector<std::pair<DyingFileSystem::Death, std::size_t>> deaths = {{DyingFileSystem::Death::Before, 0},
                                                                                  {DyingFileSystem::Death::After, 0}};
            // A write can also stop partway: with nothing written, after one byte, after just the
            // mark, at half, and one byte short. For the 28 bytes of level 7 the cuts are 0, 1, 3,
            // 14 and 27. With the two deaths above, a write is tried in seven ways.
            if (step == "writeAll")
                for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, expectedNew.size() / 2,
                                      expectedNew.size() - 1})
                    deaths.emplace_back(DyingFileSystem::Death::PartWritten, n);
            for (const auto& [death, bytes] : deaths) {
                SCOPED_TRACE(testing::Message() << "killed " << deathName(death) << " step " << k << " (" << step
                                                << "), " << bytes << " bytes");
                auto dying = std::make_shared<DyingFileSystem>();
                dying->killAt = k;
                dying->death = death;
                dying->bytesWritten = bytes;
                Progress p(dying);
                if (s.old) writeBytes(p.file(name), *s.old);
                // Killed must come all the way out. A handler in the save that caught everything
                // and carried on would make this fail.
                EXPECT_THROW(act(p.engine()), Killed);

                const auto after = fileBytes(p.file(name));
                // Without a file before the save, s.old is nullopt, and then the only other state
                // allowed is that there is still no file.
                if (after != expectedNew) {
                    EXPECT_EQ(after, s.old) << "neither the old file nor the new one";
                }

                // The next run of the game reads one of the two and saves over whatever was left.
                kel::test::TestEngine next(1080, 1920, p.root);
                const int level = loadProgressLevel(*next.engine, name, key);
                // Only the intact old file gives 4; a damaged or absent one gives 1. If the new
                // text had already landed, the load gives 7, or 1 in the first-load scenario.
                const int oldLevel = s.old == progressFileText(key, 4) ? 4 : 1;
                EXPECT_EQ(level, after == expectedNew ? (s.firstLoad ? 1 : 7) : oldLevel);
                // Nobody else saves between this engine's load and its save, so 9 has to be
                // stored, whatever the killed save left lying around.
                saveProgressLevel(*next.engine, name, key, 9);
                EXPECT_EQ(fileBytes(p.file(name)), progressFileText(key, 9));
            }
        }
    }
}

// ---- A file system that fails ----

// Whether the permission bits of `dir` keep this process from writing into it.
bool permissionsApply(const std::string& dir) {
    // Finds out by trying, since the answer depends on the rights of the process and not on the
    // bits alone. The stream is a temporary and is closed before the probe is removed; ec takes
    // any error from the removal, so it cannot throw.
    const std::string probe = dir + "/probe";
    const bool written = static_cast<bool>(std::ofstream(probe));
    std::error_code ec;
    fs::remove(probe, ec);
    return !written;
}

// Counts newline characters, so a message counts as one line only if it ends with a newline.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(ProgressFiles, FileSystemErrorsAreReportedInOneLineAndNeverStopTheGame) {
    TempDir temp{"progress"};
    const std::string readOnly = temp.path + "/read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not hold back a privileged user; /proc takes no new entries from anyone.
    const bool bitsApply = permissionsApply(readOnly);
    const std::string unwritable = bitsApply ? readOnly : "/proc";

    const std::string regularFile = temp.path + "/plain-file";
    writeBytes(regularFile, "x");
    const std::string kelvoroIsAFile = temp.path + "/kelvoro-is-a-file";
    writeBytes(kelvoroIsAFile + "/Kelvoro", "x");
    const std::string fileIsADirectory = temp.path + "/file-is-a-directory";
    // A directory under the progress file's own name can neither be read as a file nor be replaced
    // by one.
    fs::create_directories(fileIsADirectory + "/Kelvoro/" + ProgressFiles::IMAGE_FILE);

    struct Case {
        std::string what;
        std::string dataDir;
    };
    std::vector<Case> cases = {
        {"the data directory cannot be written", unwritable},
        {"the data directory is a regular file", regularFile},
        {"a regular file where the directory should be", kelvoroIsAFile},
        {"a directory where the file should be", fileIsADirectory},
    };
    // Added only where the bits hold. A privileged process would save into this folder without
    // trouble, and the check for an error line would fail.
    if (bitsApply) {
        const std::string lockedKelvoro = temp.path + "/locked-kelvoro";
        fs::create_directories(lockedKelvoro + "/Kelvoro");
        fs::permissions(lockedKelvoro + "/Kelvoro", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"the directory exists but cannot be written", lockedKelvoro});
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kel::test::TestEngine te(1080, 1920, c.dataDir);

        // Load and save are captured separately, so that each must report exactly one line. A load
        // that fails both to read and to create the file may not report twice.
        testing::internal::CaptureStderr();
        int level = 0;
        EXPECT_NO_THROW(level = loadProgressLevel(*te.engine, ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY));
        const std::string loadErrors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(level, 1);
        EXPECT_EQ(lines(loadErrors), 1) << loadErrors;
        EXPECT_NE(loadErrors.find("Kelvoro"), std::string::npos) << "names the place";

        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(saveProgressLevel(*te.engine, ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY, 5));
        const std::string saveErrors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(saveErrors), 1) << saveErrors;
        EXPECT_NE(saveErrors.find("Kelvoro"), std::string::npos) << "names the place";

        // The game goes on and keeps failing the same way, with the level it won in play.
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadProgressLevel(*te.engine, ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY), 5);
        EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1);
    }
    // The failed saves must not have cleared away what stood in their place: the plain file is
    // still a file and the directory still a directory.
    EXPECT_TRUE(fs::is_regular_file(regularFile));
    EXPECT_TRUE(fs::is_directory(fileIsADirectory + "/Kelvoro/" + ProgressFiles::IMAGE_FILE));
}

// ---- Hostile files ----

// The first two once overflowed the stack of the pattern match that read numeric
// strings; every crash input that tools/fuzz.sh finds in the reader joins this table.
TEST(ProgressFiles, NumericStringsAreReadByAScanOfAnyLength) {
    // Each value is put between JSON quotes as it stands, so the \t and \r\n in the raw string are
    // JSON escapes. Length alone is no reason to refuse: 30,000 zeros and a 7 give 7. The exponent
    // is applied before the cut, so 25E-1 is 2.5 and gives 2. A number outside int gives 0, not
    // the nearest limit.
    const struct {
        const char* what;
        std::string value;
        int level;
    } cases[] = {
        {"26,000 digits", std::string(26000, '1'), 0},
        {"30,000 spaces, then a digit", std::string(30000, ' ') + "1", 1},
        {"30,000 zeros, then a digit", std::string(30000, '0') + "7", 7},
        {"a point and 30,000 digits", "." + std::string(30000, '1'), 0},
        {"spaces around", R"( \t7\r\n)", 7},
        {"plus sign", "+3", 3},
        {"negative fraction", "-0.5", 0},
        {"point first", ".5e1", 5},
        {"point last", "8.", 8},
        {"exponent", "1e2", 100},
        {"negative exponent", "25E-1", 2},
        {"tiny", "1e-400", 0},
        {"far too large", "1e400", 0},
        {"above int", "2147483648", 0},
        {"int max", "2147483647", 2147483647},
        {"int min", "-2147483648", -2147483647 - 1},
        {"a point alone", ".", 0},
        {"a sign alone", "-", 0},
        {"exponent without digits", "1e", 0},
        {"two signs", "+-1", 0},
        {"hex", "0x10", 0},
        {"infinity", "inf", 0},
        {"not a number", "nan", 0},
        {"two numbers", "4 5", 0},
        {"space inside", "- 4", 0},
        {"trailing letter", "4a", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readProgressLevel(R"({"level":")" + c.value + R"("})", "level"), c.level);
    }
}

TEST(ProgressFiles, ALevelOutOfRangeReadsAsZeroWithOneClearLine) {
    // Two values come as strings and two as bare numbers, and both forms must meet the same limit:
    // -3e9 lies below the smallest int, -2147483648. The result is 0 and not 1, because the file
    // does hold an object.
    for (const std::string value : {R"("1e400")", R"("-3e9")", "3e9", "-99999999999999999999999"}) {
        SCOPED_TRACE(value);
        Progress p;
        writeBytes(p.file(ProgressFiles::NUMIM_FILE), R"({"level":)" + value + "}");
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(err), 1) << err;
        EXPECT_NE(err.find("out of range"), std::string::npos) << err;
        EXPECT_NE(err.find(ProgressFiles::NUMIM_FILE), std::string::npos) << err;
    }
}

// The device's file system, except that reading the progress files fails while `failing` is set.
class UnreadableFileSystem : public kel::LocalFileSystem {
public:
    // Only reading is broken. Writes and renames still work, so a save that went ahead would
    // really replace the file, and the tests would see it.
    kel::FileRead readAll(const std::string& path, std::size_t maxBytes) const override {
        if (failing) return {std::nullopt, "cannot read " + path + ": Permission denied"};
        return LocalFileSystem::readAll(path, maxBytes);
    }
    bool failing = true;
};

TEST(ProgressFiles, AFileThatCannotBeReadIsKeptUntilAReadSucceeds) {
    auto files = std::make_shared<UnreadableFileSystem>();
    Progress p(files);
    const std::string path = p.file(ProgressFiles::DRAG_FILE);
    const std::string level7 = progressFileText(ProgressFiles::DRAG_KEY, 7);
    writeBytes(path, level7);

    testing::internal::CaptureStderr();
    // The game plays on at level 1, as with a damaged file, but this file may well hold a good
    // level, so the saves that follow must treat it differently.
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY), 1);
    const std::string loadErrors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(loadErrors), 1) << loadErrors;

    // A win at level 1 saves level 2: the unread level 7 stays.
    testing::internal::CaptureStderr();
    saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 2);
    const std::string saveErrors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(saveErrors), 1) << saveErrors;
    EXPECT_EQ(fileBytes(path), level7);
    // The refused save must not leave its temporary file next to the kept one either.
    EXPECT_FALSE(fs::exists(path + ".new"));

    // Once a read succeeds, saves go on as before.
    files->failing = false;
    // The load returns the 7 from disk, not the 2 whose save was refused, and that read also ends
    // the protection of the file.
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY), 7);
    saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 8);
    EXPECT_EQ(fileBytes(path), progressFileText(ProgressFiles::DRAG_KEY, 8));
}

TEST(ProgressFiles, AKeptFileThatGoesAwayIsSavedAgain) {
    auto files = std::make_shared<UnreadableFileSystem>();
    Progress p(files);
    const std::string path = p.file(ProgressFiles::DRAG_FILE);
    writeBytes(path, progressFileText(ProgressFiles::DRAG_KEY, 7));
    testing::internal::CaptureStderr();
    loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY);
    testing::internal::GetCapturedStderr();
    fs::remove(path);
    // Reading is still set to fail here, so the save has to notice by other means that the file is
    // gone. The protection covers the unread file, not its name: with nothing left to lose, level
    // 2 is written.
    saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 2);
    EXPECT_EQ(fileBytes(path), progressFileText(ProgressFiles::DRAG_KEY, 2));
}

// Loads in another thread, so that a load that blocks fails the test instead of hanging it;
// a blocked open of a FIFO is then released by opening its other end.
std::optional<int> loadWithin(kel::Engine& engine, const std::string& fifo, std::chrono::seconds limit) {
    // The future of std::async waits for its thread when destroyed, so simply returning after the
    // time limit would hang as well. That is why a blocked load has to be released first.
    auto load = std::async(std::launch::async, [&] {
        return loadProgressLevel(engine, ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY);
    });
    if (load.wait_for(limit) == std::future_status::ready) return load.get();
    // With a reader blocked in its open, this open succeeds and lets it go; closing then gives the
    // reader an end of file. O_NONBLOCK keeps this side from blocking in turn if no reader is
    // there.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    // The thread uses the caller's engine by reference, so it must have finished before this
    // function returns.
    load.wait();
    return std::nullopt;
}

TEST(ProgressFiles, SpecialFilesAreNeverReadAndAreKept) {
    // Opening a FIFO for reading normally blocks until a writer comes, and the two devices deliver
    // bytes without end. A load that simply opened and read to the end would hang on each of them.
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a link to /dev/urandom", [](const std::string& path) { fs::create_symlink("/dev/urandom", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Progress p;
        const std::string path = p.file(ProgressFiles::DRAG_FILE);
        fs::create_directories(p.dir());
        c.make(path);
        // Looks at the entry itself without following a link. A save that put a regular file in
        // place of the link would change this type, even though the link's target stayed as it
        // was.
        const auto type = fs::symlink_status(path).type();

        testing::internal::CaptureStderr();
        const auto level = loadWithin(p.engine(), path, std::chrono::seconds(10));
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(level.has_value()) << "the load blocked";
        EXPECT_EQ(*level, 1);
        EXPECT_EQ(lines(err), 1) << err;

        testing::internal::CaptureStderr();
        saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 2);
        // Ends the capture. What the save printed is not checked here, only that the entry stays.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::symlink_status(path).type(), type) << "kept in place";
    }
}

// Exceeding the limit differs from a failed read: the load says nothing, gives level 1, and the
// next save may replace the file. The object stands at the front in every case, so one space too
// many is enough to turn 5 into 1.
TEST(ProgressFiles, OnlyTheFirst64KiBAreRead) {
    const std::string object = R"({"drag_puzzle_level":5})";
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        int level;
    } cases[] = {
        {"an object padded to 64 KiB", [&](const std::string& path) {
             // The object takes 23 bytes and spaces fill the rest, so the file has exactly the
             // largest size that is still read.
             writeBytes(path, object + std::string(kMaxProgressFileBytes - object.size(), ' '));
         }, 5},
        {"one byte more", [&](const std::string& path) {
             writeBytes(path, object + std::string(kMaxProgressFileBytes - object.size() + 1, ' '));
         }, 1},
        {"a sparse file of 2 GB", [&](const std::string& path) {
             writeBytes(path, object);
             // Growing the file this way adds zero bytes without writing them, so the test needs
             // hardly any disk space. The shift is done in uintmax_t because 2 << 30 does not fit
             // into a 32-bit int.
             fs::resize_file(path, std::uintmax_t{2} << 30);
         }, 1},
        {"a link to a regular file", [&](const std::string& path) {
             writeBytes(path + ".target", object);
             fs::create_symlink(path + ".target", path);
         }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Progress p;
        const std::string path = p.file(ProgressFiles::DRAG_FILE);
        fs::create_directories(p.dir());
        c.make(path);
        testing::internal::CaptureStderr();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY), c.level);
        // The level alone would not show how much was read; the time limit catches a load that
        // goes through all 2 GB before refusing the file.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "the whole file was read";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 9);
        EXPECT_EQ(fileBytes(path), progressFileText(ProgressFiles::DRAG_KEY, 9)) << "replaced by the next save";
    }
}

TEST(ProgressFiles, AFailedSaveLeavesNoTemporaryFile) {
    Progress p;
    const std::string path = p.file(ProgressFiles::DRAG_FILE);
    writeBytes(path, progressFileText(ProgressFiles::DRAG_KEY, 4));
    // The temporary file lands on a device that is always full.
    fs::create_symlink("/dev/full", path + ".new");
    // The save writes to the file's name with .new added and follows the link planted there, so
    // its write fails for lack of space before the real file is touched.
    testing::internal::CaptureStderr();
    saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(err), 1) << err;
    // Asks about the link itself. A plain exists on the path would follow it to /dev/full.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".new")));
    EXPECT_EQ(fileBytes(path), progressFileText(ProgressFiles::DRAG_KEY, 4));
}

// ---- Progress only goes forward ----

TEST(ProgressMerge, TheHigherPyramidLevelWinsAndThePictureCyclesCountStepsFromTheBase) {
    // progressRuleFor returns a null pointer for a file without a rule, so it may be dereferenced
    // like this only for the three progress files.
    const ProgressRule& drag = *progressRuleFor(ProgressFiles::DRAG_FILE);
    const ProgressRule& image = *progressRuleFor(ProgressFiles::IMAGE_FILE);
    const ProgressRule& numim = *progressRuleFor(ProgressFiles::NUMIM_FILE);
    // The pyramid rule takes the higher level. The picture rule counts how far each side moved on
    // from the base, round the cycle, and takes the one further along: from base 5, a stored 8 is
    // three steps and our 6 one, so 8 stays. From base 12 of 12, a stored 2 is two steps and our 1
    // one, so 2 stays. From base 11, our 1 is two steps and a stored 12 one, so 1 wins.
    const struct {
        const char* what;
        const ProgressRule& rule;
        std::optional<int> stored;
        int ours;
        // The level both sides started from. Without it no steps can be counted, and a level
        // outside the cycle, such as 13 of 12, cannot be placed either; both cases fall back to
        // the higher number.
        std::optional<int> base;
        int merged;
    } cases[] = {
        {"another tab won higher meanwhile", drag, 3, 2, 1, 3},
        {"ours is higher", drag, 3, 4, 3, 4},
        {"a pyramid level never goes down, whatever the base", drag, 9, 2, 9, 9},
        {"nothing stored", drag, std::nullopt, 2, 1, 2},
        {"our own wrap after the last picture stands", image, 12, 1, 12, 1},
        {"our own step with nobody else saving", image, 5, 6, 5, 6},
        {"a win that changed nothing leaves the other save", image, 7, 5, 5, 7},
        {"the other save went further from the base", image, 8, 6, 5, 8},
        {"ours went further: round the cycle past the other", image, 12, 1, 11, 1},
        {"the other wrapped and went on past our wrap", image, 2, 1, 12, 2},
        {"both wrapped", image, 1, 1, 12, 1},
        {"numbers off the cycle: the higher wins", image, 13, 1, 12, 13},
        {"the number-picture cycle ends at 9", numim, 9, 1, 9, 1},
        {"the number-picture cycle, the other further", numim, 2, 1, 9, 2},
        {"no base known: the higher wins", numim, 4, 3, std::nullopt, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mergedLevel(c.rule, c.stored, c.ours, c.base), c.merged);
    }
    EXPECT_EQ(progressRuleFor("session.json"), nullptr) << "other files: the last save wins";
}

TEST(ProgressMerge, WholeTextsWinByTheSameRule) {
    const std::string key = ProgressFiles::IMAGE_KEY;
    const auto text = [&](int level) { return progressFileText(key, level); };
    // The texts are passed as stored, ours and base. The stored 12 has not moved from the base
    // while our 1 is one step on, so the stored text loses although its number is higher.
    EXPECT_FALSE(storedProgressWins(ProgressFiles::IMAGE_FILE, text(12), text(1), text(12)));
    EXPECT_TRUE(storedProgressWins(ProgressFiles::IMAGE_FILE, text(8), text(6), text(5)));
    EXPECT_TRUE(storedProgressWins(ProgressFiles::IMAGE_FILE, text(8), text(6), std::nullopt));
    // A stored text without a readable level cannot win, so a damaged file does not block the
    // save.
    EXPECT_FALSE(storedProgressWins(ProgressFiles::IMAGE_FILE, "not json", text(6), text(5)));
    // The string "6" reads as level 6, a tie with ours. On a tie the stored text does not win, and
    // the save may write its own form.
    EXPECT_FALSE(storedProgressWins(ProgressFiles::IMAGE_FILE, R"({"imgage_puzzle_level":"6"})", text(6), text(5)))
        << "the same level in another form";
    EXPECT_FALSE(storedProgressWins("session.json", "{\"a\":9}", "{\"a\":1}", std::nullopt));
}

// Another process's save is what it leaves in the file: the text, written behind our back.
TEST(ProgressFiles, ASaveNeverRollsBackAnotherProcesssSave) {
    Progress p;
    const std::string drag = p.file(ProgressFiles::DRAG_FILE);
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY), 1);
    writeBytes(drag, progressFileText(ProgressFiles::DRAG_KEY, 3));
    // A win at level 1 saves 2, but 3 has been stored since the load, so the file stays as it is.
    saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 2);
    EXPECT_EQ(fileBytes(drag), progressFileText(ProgressFiles::DRAG_KEY, 3));
    // This process now continues from the other one's level, not from the 2 it tried to save.
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY), 3);

    // The picture cycle: our own wrap from 12 to 1 is kept; a win that changed
    // nothing never lowers another process's step.
    const std::string image = p.file(ProgressFiles::IMAGE_FILE);
    writeBytes(image, progressFileText(ProgressFiles::IMAGE_KEY, 12));
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY), 12);
    saveProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY, 1);
    EXPECT_EQ(fileBytes(image), progressFileText(ProgressFiles::IMAGE_KEY, 1));
    writeBytes(image, progressFileText(ProgressFiles::IMAGE_KEY, 2));
    // Whether counted from the 12 that was loaded or from the 1 just saved, the stored 2 is one
    // step further than ours, so it stays.
    saveProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY, 1);
    EXPECT_EQ(fileBytes(image), progressFileText(ProgressFiles::IMAGE_KEY, 2));
}

// A file system on which every write fails, as on a read-only folder or a full disk.
class ReadOnlyFileSystem : public kel::LocalFileSystem {
public:
    bool failing = true;
    // Fails before any byte is written, while reads go on working, so the load after a failed save
    // can still see the old level in the file.
    kel::FileError writeAll(const std::string& path, const std::string& bytes) override {
        if (failing) return "cannot write " + path + ": Read-only file system";
        return LocalFileSystem::writeAll(path, bytes);
    }
};

TEST(ProgressFiles, AFailedSaveNeverCostsTheLevelWon) {
    auto files = std::make_shared<ReadOnlyFileSystem>();
    Progress p(files);
    const std::string drag = p.file(ProgressFiles::DRAG_FILE);
    writeBytes(drag, progressFileText(ProgressFiles::DRAG_KEY, 4));
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY), 4);

    testing::internal::CaptureStderr();
    saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(err), 1) << "never silent: " << err;
    EXPECT_EQ(fileBytes(drag), progressFileText(ProgressFiles::DRAG_KEY, 4)) << "the file stays whole";
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY), 5)
        << "the next load plays the level won, not the one in the file";

    // The picture wrap that could not be stored stays a wrap.
    const std::string image = p.file(ProgressFiles::IMAGE_FILE);
    writeBytes(image, progressFileText(ProgressFiles::IMAGE_KEY, 12));
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY), 12);
    testing::internal::CaptureStderr();
    saveProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY, 1);
    testing::internal::GetCapturedStderr();
    // The file still says 12. Taking the higher of the two numbers would bring 12 back, so the
    // level kept from the failed save has to be weighed as a step round the cycle.
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY), 1);

    // Once the folder can be written again, the next save stores the level in play.
    files->failing = false;
    // The same level as in the failed save: keeping 5 in memory must not make the game believe
    // that it is already on disk.
    saveProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 5);
    EXPECT_EQ(fileBytes(drag), progressFileText(ProgressFiles::DRAG_KEY, 5));
}

// A save of another process waits while this one holds the folder, and then reads what
// was stored meanwhile: nothing saved in between is lost.
TEST(ProgressFiles, SavesOfTwoProcessesTakeTurns) {
    Progress p;
    const std::string drag = p.file(ProgressFiles::DRAG_FILE);
    writeBytes(drag, progressFileText(ProgressFiles::DRAG_KEY, 1));
    EXPECT_EQ(loadProgressLevel(p.engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY), 1);

    // Holds the child back until the parent has the folder. Without it the child could save first,
    // and nothing would be tested.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another process, which won level 1: once this one holds the folder, it saves level 2.
        char go = 0;
        // _Exit ends the child on the spot: it must not return into the test runner or destroy its
        // copies of the parent's objects. Code 1 tells the parent that the signal never arrived.
        if (::read(ready[0], &go, 1) != 1) std::_Exit(1);
        kel::test::TestEngine other(1080, 1920, p.root);
        saveProgressLevel(*other.engine, ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 2);
        std::_Exit(0);
    }
    // The folder stays held as long as this object lives; a null result means it could not be
    // taken.
    auto held = p.engine().files().lockFolder(p.dir());
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(::write(ready[1], "x", 1), 1);
    // Gives the child time to reach its save. One that did not wait for the folder would show up
    // below as level 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(fileBytes(drag), progressFileText(ProgressFiles::DRAG_KEY, 1)) << "the other save waits";
    // Meanwhile this process stores level 3, as a save holding the folder does.
    ASSERT_FALSE(kel::LocalFileSystem().writeAll(drag, progressFileText(ProgressFiles::DRAG_KEY, 3)));
    // Released only after level 3 is in the file, so the child's save finds 3 there and its own 2
    // loses. It must also come before waitpid, because the child cannot finish while the folder is
    // held.
    held.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 0 shows that the child got through its save; otherwise level 3 would survive
    // simply because no other save took place.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fileBytes(drag), progressFileText(ProgressFiles::DRAG_KEY, 3)) << "level 3 survives the other save";
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
