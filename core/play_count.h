#pragma once
#include <cmath>

// The figures of one board: the moves made and the time played. The clock runs
// only between start() and finish(); game time stands still while the app is away,
// so a paused app adds nothing.
struct PlayCount {
    int moves = 0;
    double elapsed_seconds = 0;
    bool running = false;
    bool finished = false;

    // Starts the clock (once; never again after the win).
    void start() {
        if (!finished) running = true;
    }
    // A completed move; it also starts the clock.
    void countMove() {
        if (finished) return;
        ++moves;
        start();
    }
    void advance(double seconds) {
        if (running) elapsed_seconds += seconds;
    }
    // The win: both figures stay as they are from now on.
    void finish() {
        running = false;
        finished = true;
    }
    // The clock as shown and kept in bests: whole seconds.
    int wholeSeconds() const { return static_cast<int>(std::floor(elapsed_seconds)); }
    // Game time until the shown clock changes.
    double secondsToNextTick() const { return std::floor(elapsed_seconds) + 1 - elapsed_seconds; }
};
