/*
 * Checks the text against a strict decimal grammar by moving one index over it, and converts it
 * only when the whole text has passed.
 */
#include "platform/engine/decimal_number.h"

#include <cstdlib>
#include <string>

namespace kel {

std::optional<double> parseDecimal(std::string_view text) {
    std::size_t k = 0;
    auto sign = [&] {
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    };
    auto digits = [&] {
        const std::size_t from = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        return k - from;
    };
    sign();
    std::size_t mantissa = digits();
    if (k < text.size() && text[k] == '.') {
        ++k;
        mantissa += digits();
    }
    // Digits on either side of the point are enough, so "5." and ".5" go on while "." and "+" end
    // here.
    if (mantissa == 0) return std::nullopt;
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        sign();
        if (digits() == 0) return std::nullopt;
    }
    if (k != text.size()) return std::nullopt;
    // The text is plain decimal now, which strtod reads the same in the C locale.
    return std::strtod(std::string(text).c_str(), nullptr);
}

}  // namespace kel
