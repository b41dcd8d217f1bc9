#pragma once

// value rounded to `decimals` places: widened to double, scaled by 10^decimals,
// rounded to the nearest integer with ties to even, scaled back, narrowed to float.
float roundToDecimals(float value, int decimals);

// value rounded down to `decimalPlaces` places in decimal arithmetic: the double is
// first taken to 15 significant digits (ties to even), so the exact value of a float
// widened to double is what gets rounded down (0.29f gives 0.28).
float floorDecimal(double value, int decimalPlaces);
