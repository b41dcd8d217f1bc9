#include "core/rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

float roundToDecimals(float value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

float floorDecimal(double value, int decimalPlaces) {
    if (!std::isfinite(value)) return static_cast<float>(value);
    // value = mantissa × 10^(exponent − 14), with a 15-digit mantissa.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", value);
    const char* e = std::strchr(text, 'e');
    std::string digits(text, static_cast<std::size_t>(e - text));
    digits.erase(digits.find('.'), 1);
    const long long mantissa = std::strtoll(digits.c_str(), nullptr, 10);
    const int exponent = std::atoi(e + 1);

    // value × 10^decimalPlaces = mantissa × 10^shift; floor it to the integer f.
    const int shift = exponent - 14 + decimalPlaces;
    if (shift >= 0) return std::strtof(text, nullptr);  // already a whole multiple
    long long f;
    if (-shift > 15) {
        f = mantissa < 0 ? -1 : 0;
    } else {
        long long divisor = 1;
        for (int i = 0; i < -shift; ++i) divisor *= 10;
        f = mantissa / divisor;
        if (mantissa % divisor != 0 && mantissa < 0) --f;
    }
    // f ÷ 10^decimalPlaces, read as the nearest float.
    const std::string exact = std::to_string(f) + "e" + std::to_string(-decimalPlaces);
    return std::strtof(exact.c_str(), nullptr);
}
