#pragma once
#include <optional>
#include <string_view>

namespace kel {

// The value of a decimal number written as an optional sign, digits with an optional
// decimal point (or a point followed by digits) and an optional exponent, and nothing
// else: no spaces, no hex, no "inf" or "nan". One plain pass over the text, whatever
// its length. A value beyond the range of a double is ±infinity.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace kel
