/*
 * Computes an even exchange count: 6 on 3×3, 12 on 4×4.
 */
#include "numim/exchange_plan.h"

int exchangeCount(int n) {
    const int swaps = n * n - 3;
    if (swaps <= 0) return 0;
    return swaps % 2 == 0 ? swaps : swaps - 1;
}
