#pragma once

// What a sliding tile's click carries: its number and its cell when touched.
struct PullClickEventArgs {
    int num = 0;
    int column = 0;
    int row = 0;
};
