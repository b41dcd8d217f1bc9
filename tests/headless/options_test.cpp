/*
 * Checks parseOptions(), which turns an argument list into options and an error text that is empty
 * on success. Accepted command lines are compared field by field, while rejected ones need only
 * give some error, apart from the screen size, whose message must name both bounds.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, ReadsTheHeadlessCommandLine) {
    const auto p = parseOptions({"--headless", "--script", "s.txt", "--screen", "1536x2048", "--data-dir", "/tmp/d",
                                 "--seed", "42"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.script, "s.txt");
    EXPECT_EQ(p.options.screen, (std::pair{1536, 2048}));
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.seed, 42u);
}

// An empty list is valid: it means a window, with the screen size left unset.
TEST(Options, WindowNeedsNothing) {
    const auto p = parseOptions({});
    EXPECT_EQ(p.error, "");
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.screen);
}

// Both bounds are inclusive: 64 and 16384 pass, while 63 and 16385 fail on either side.
TEST(Options, ScreenSidesRunFrom64To16384) {
    EXPECT_EQ(parseOptions({"--screen", "64x64"}).options.screen, (std::pair{64, 64}));
    EXPECT_EQ(parseOptions({"--screen", "16384x16384"}).options.screen, (std::pair{16384, 16384}));
    for (const char* screen : {"100000x64", "16385x1920", "64x16385", "20000x20000", "63x960"}) {
        const std::string error = parseOptions({"--screen", screen}).error;
        EXPECT_NE(error.find("64"), std::string::npos) << screen << ": " << error;
        EXPECT_NE(error.find("16384"), std::string::npos) << "names both bounds: " << error;
    }
}

// Without a script --headless is an error on its own, yet help is still reported.
TEST(Options, HelpWinsOverEverythingElse) { EXPECT_TRUE(parseOptions({"--headless", "--help"}).options.help); }

TEST(Options, RejectsBadCommandLines) {
    // --headless and --script each need the other, and an option that takes a value fails when the
    // list ends before it.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},                          // no script
        {"--script", "s.txt"},                   // script without headless
        {"--screen", "1080"},   {"--screen", "0x100"},  {"--screen", "axb"}, {"--screen"},
        {"--screen", "63x960"}, {"--screen", "540x63"}, {"--screen", "1x1"},
        {"--seed", "-1"},       {"--seed", "x"},        {"--data-dir"},      {"--fullscreen"},
    };
    for (const auto& args : bad) EXPECT_NE(parseOptions(args).error, "") << testing::PrintToString(args);
}

}  // namespace
