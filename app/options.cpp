/*
 * Turns the argument list into an Options value or an error message. parseOptions() walks the
 * arguments once and stops at the first bad one. It checks how options combine only after the
 * walk, so --script may come before --headless. Numbers must be all digits before conversion,
 * which keeps out signs, spaces and trailing text.
 */
#include "app/options.h"

#include <cctype>

const char* const kUsage =
    "usage: kelvoro [--screen WxH] [--data-dir DIR] [--seed N]\n"
    "       kelvoro --headless --script FILE [--screen WxH] [--data-dir DIR] [--seed N]\n"
    "       kelvoro --help\n";

namespace {

// Below this the menu's buttons are too small to touch; above this a screen's pixels
// (four bytes each, drawn and shot) would take gigabytes.
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 16384;

bool allDigits(const std::string& s) {
    // Nineteen digits reach at most 9999999999999999999, below the 64-bit unsigned limit of
    // 18446744073709551615, so std::stoull cannot overflow on a seed.
    if (s.empty() || s.size() > 19) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::optional<std::pair<int, int>> parseScreen(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    // Five digits at most keep std::stoi in range. "1080x" fails on its empty height, and
    // "10x20x30" because h is "20x30".
    if (!allDigits(w) || !allDigits(h) || w.size() > 5 || h.size() > 5) return std::nullopt;
    const int width = std::stoi(w), height = std::stoi(h);
    if (width < kMinScreenSide || height < kMinScreenSide) return std::nullopt;
    if (width > kMaxScreenSide || height > kMaxScreenSide) return std::nullopt;
    return std::pair{width, height};
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option; null when the
        // option came last.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--help") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            const auto* v = value();
            if (!v) return {o, "--script needs a file"};
            o.script = *v;
        } else if (a == "--screen") {
            const auto* v = value();
            if (!v || !(o.screen = parseScreen(*v)))
                return {o, "--screen needs WxH with each side from 64 to 16384 pixels, for example 1080x1920"};
        } else if (a == "--data-dir") {
            const auto* v = value();
            if (!v || v->empty()) return {o, "--data-dir needs a directory"};
            o.dataDir = *v;
        } else if (a == "--seed") {
            const auto* v = value();
            if (!v || !allDigits(*v)) return {o, "--seed needs a whole number"};
            o.seed = std::stoull(*v);
        } else {
            return {o, "unknown option " + a};
        }
    }
    // Help skips the checks below, so it works beside a --headless without a script; an unknown
    // option still gives an error.
    if (o.help) return out;
    if (o.headless && o.script.empty()) return {o, "--headless needs --script FILE"};
    if (!o.headless && !o.script.empty()) return {o, "--script goes with --headless"};
    return out;
}
