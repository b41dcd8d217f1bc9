/*
 * Checks the rules for best results, the count of moves and time, and the clock's text on plain
 * values, with no engine or scene. Time passes only where a test calls advance(), so the expected
 * seconds are exact.
 */
#include <gtest/gtest.h>

#include "core/bests.h"
#include "core/count_label.h"
#include "core/play_count.h"

namespace {

// ---- Bests ----

TEST(Bests, EachFigureIsKeptOnItsOwnAndOnlyALowerOneReplacesIt) {
    // An empty Best stands for no result yet, not for an unbeatable 0 moves in 0 seconds: the
    // first row must take 40 and 90. Moves and seconds are judged apart, so {20, 60} can join
    // figures from two different wins.
    const struct {
        const char* what;
        Best before;
        int moves, seconds;
        Best after;
        bool newMoves, newSeconds;
    } cases[] = {
        {"the first win sets both", {}, 40, 90, {40, 90}, true, true},
        {"a worse win keeps both", {30, 60}, 40, 90, {30, 60}, false, false},
        {"a better win replaces both", {30, 60}, 20, 50, {20, 50}, true, true},
        {"fewer moves but slower", {30, 60}, 20, 90, {20, 60}, true, false},
        {"more moves but faster", {30, 60}, 40, 50, {30, 50}, false, true},
        {"an equal win is no new best", {30, 60}, 30, 60, {30, 60}, false, false},
    };
    for (const auto& c : cases) {
        Best best = c.before;
        const NewBest improved = takeResult(best, c.moves, c.seconds);
        EXPECT_EQ(best, c.after) << c.what;
        EXPECT_EQ(improved.moves, c.newMoves) << c.what;
        EXPECT_EQ(improved.seconds, c.newSeconds) << c.what;
        EXPECT_EQ(improved.any(), c.newMoves || c.newSeconds) << c.what;
    }
}

// The lookups that expect an empty Best each change one part of a stored key: the size, the game
// or the picture.
TEST(Bests, BoardsAreKeptPerSizeAndPerPicture) {
    BestTable table;
    takeResult(table[boardKey("puzzle15", 3)], 20, 10);
    takeResult(table[boardKey("imagepuzzle", 2, 5)], 30, 40);
    EXPECT_EQ(bestOf(table, boardKey("puzzle15", 3)), (Best{20, 10}));
    EXPECT_EQ(bestOf(table, boardKey("puzzle15", 4)), Best{});
    EXPECT_EQ(bestOf(table, boardKey("numim", 3)), Best{});
    EXPECT_EQ(bestOf(table, boardKey("imagepuzzle", 2, 5)), (Best{30, 40}));
    EXPECT_EQ(bestOf(table, boardKey("imagepuzzle", 3, 5)), Best{});
    EXPECT_EQ(bestOf(table, boardKey("imagepuzzle", 2, 6)), Best{});
}

// ---- Moves and the clock ----

TEST(PlayCount, TheClockRunsFromItsStartToTheWinAndMovesCountOnlyUntilThen) {
    // Only the 1.5 s and 1 s between first move and finish() count, giving 2.5, which
    // wholeSeconds() cuts to 2. After finish(), neither a move nor start() sets the count going
    // again.
    PlayCount count;
    count.advance(5);
    EXPECT_EQ(count.elapsed_seconds, 0) << "no clock before the first move";
    count.countMove();
    EXPECT_TRUE(count.running);
    count.advance(1.5);
    count.countMove();
    count.advance(1);
    count.finish();
    count.advance(10);
    count.countMove();
    count.start();
    EXPECT_EQ(count.moves, 2);
    EXPECT_DOUBLE_EQ(count.elapsed_seconds, 2.5);
    EXPECT_EQ(count.wholeSeconds(), 2);
    EXPECT_FALSE(count.running);
}

// From 0.25 s the next tick is 0.75 s away. Exactly on a second, the wait is a full second and not
// 0.
TEST(PlayCount, ThePictureGamesStartTheClockAtPlayAndItTicksAtWholeSeconds) {
    PlayCount count;
    count.start();
    count.advance(0.25);
    EXPECT_EQ(count.moves, 0);
    EXPECT_DOUBLE_EQ(count.secondsToNextTick(), 0.75);
    count.advance(0.75);
    EXPECT_EQ(count.wholeSeconds(), 1);
    EXPECT_DOUBLE_EQ(count.secondsToNextTick(), 1);
}

// For example, 36061 is 10 * 3600 + 61, hence 10:01:01. Minutes get a leading zero only once hours
// are shown.
TEST(ClockText, MinutesAndSecondsThenHours) {
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"}, {9, "0:09"}, {61, "1:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(clockText(seconds), text) << seconds;
}

}  // namespace
