/*
 * Turns the engine's live state into one JSON object. The touch areas are first gathered by object
 * id, so that describing an object can look up its own; overlays then append their parts after the
 * objects. Floats pass through shortest(), since widening 0.1f directly would print as
 * 0.10000000149011612. The ordered_json objects keep their keys in the order of assignment, so
 * reordering the assignments changes the output.
 */
#include "platform/engine/inspector.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace kel {

namespace {

// The decimal of `digits` significant digits nearest to `value` that reads back as
// it, or an empty string. printf rounds correctly (ties to even); when that decimal
// does not read back, the neighbour on the value's side may: below a power of two
// the gap to the next float down is half as wide as the gap up.
std::string nearestRoundTrip(float value, int digits) {
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(rounded, nullptr) == value) return rounded;
    std::string mantissa;
    const char* p = rounded;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.' && *p != '-') mantissa += *p;
    // The digits become an integer so that the neighbour is one step away: "8.43e-01" with 3
    // digits gives m = 843 and exponent -3.
    const long long m = std::atoll(mantissa.c_str());
    const int exponent = std::atoi(p + 1) - (digits - 1);
    // Magnitudes are compared because m carries no sign; the sign is put back when the text is
    // built.
    const bool roundedBelow = std::fabs(std::strtod(rounded, nullptr)) < std::fabs(static_cast<double>(value));
    char text[48];
    std::snprintf(text, sizeof text, "%s%llde%d", std::signbit(value) ? "-" : "", roundedBelow ? m + 1 : m - 1,
                  exponent);
    // The empty string tells the caller to try one more digit.
    return std::strtof(text, nullptr) == value ? text : "";
}

}  // namespace

double shortestByRoundTrip(float value) {
    // Zero, infinities and NaN have no digits to search for; widening keeps them as they are, the
    // sign of zero included.
    if (value == 0 || !std::isfinite(value)) return value;
    int digits = 1;
    std::string scientific;
    // Nine significant digits are enough for any float to read back, so the loop ends with a text
    // found.
    for (; digits <= 9 && scientific.empty(); ++digits) scientific = nearestRoundTrip(value, digits);
    // The loop increments once more after the digit count that succeeded.
    --digits;
    // Plain notation wins when it is no longer. Where the integer part has more
    // digits than the shortest form, plain notation writes all of them: the exact value.
    char plain[64];
    const int plainLength = std::snprintf(plain, sizeof plain, "%.0f", static_cast<double>(value));
    const int integerDigits = plainLength - (std::signbit(value) ? 1 : 0);
    const int scientificLength = (std::signbit(value) ? 1 : 0) + digits + (digits > 1 ? 1 : 0) + 4;  // d.ddde+XX
    // 134217728 reads back from the 8 digits 1.3421773e8, but its 9 plain digits are shorter than
    // those 13 characters, so the exact value is returned instead of 134217730. 1e10 needs 11
    // plain digits against 5 characters and takes the scientific form.
    if (integerDigits > digits && plainLength <= scientificLength) return value;
    return std::strtod(scientific.c_str(), nullptr);
}

double shortest(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[32];
    // to_chars writes no terminator, so one byte is held back for it.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *end = '\0';
    // Parsing the text as a double gives the double nearest the short decimal, which then prints
    // as that decimal.
    return std::strtod(buffer, nullptr);
#else
    return shortestByRoundTrip(value);
#endif
}

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

json triple(Vec3 v) { return json::array({shortest(v.x), shortest(v.y), shortest(v.z)}); }

// Two corners, minimum then maximum, unlike a collider's box, which is a corner with width and
// height.
json corners(const Bounds& b) {
    return json::array({shortest(b.minX), shortest(b.minY), shortest(b.maxX), shortest(b.maxY)});
}

json colliderOf(const SceneObject& o) {
    // An object with both kinds of collider reports only its box.
    if (const auto* box = o.get<BoxCollider>()) {
        const Rect b = box->worldBox();
        return {{"box", json::array({shortest(b.x), shortest(b.y), shortest(b.w), shortest(b.h)})}};
    }
    if (const auto* circle = o.get<CircleCollider>()) {
        const Vec2 c = circle->worldCentre();
        return {{"circle", json::array({shortest(c.x), shortest(c.y), shortest(circle->worldRadius())})}};
    }
    return nullptr;
}

ordered_json describe(const SceneObject& o, const std::map<int, Bounds>& hitAreas) {
    ordered_json d;
    d["id"] = o.id();
    d["name"] = o.name();
    d["tag"] = o.tag();
    d["active"] = o.activeSelf();
    // Both branches are wrapped in json because the conditional needs a common type.
    d["parent"] = o.parent() ? json(o.parent()->id()) : json(nullptr);
    d["pos"] = triple(o.position());
    d["scale"] = triple(o.localScale());
    const auto* r = o.get<SpriteRenderer>();
    // A renderer without a sprite has null here but still reports its order and colour below.
    if (r && r->sprite) {
        d["sprite"] = r->sprite->name();
        d["rect"] = json::array({shortest(r->sprite->rect.w), shortest(r->sprite->rect.h)});
    } else {
        d["sprite"] = nullptr;
        d["rect"] = nullptr;
    }
    d["order"] = r ? json(r->order) : json(nullptr);
    d["color"] = r ? json::array({shortest(r->color.r), shortest(r->color.g), shortest(r->color.b),
                                  shortest(r->color.a)})
                   : json(nullptr);
    if (auto b = r ? r->bounds() : std::nullopt)
        d["bounds"] = corners(*b);
    else
        d["bounds"] = nullptr;
    d["collider"] = colliderOf(o);
    // All scripts of the object write into this one object; it stays empty, not null, when there
    // are none.
    json fields = json::object();
    for (const auto& c : o.components())
        if (const auto* s = dynamic_cast<const ScriptComponent*>(c.get())) s->describe(fields);
    d["fields"] = fields;
    const auto hit = hitAreas.find(o.id());
    // Only touch targets have an entry; other objects get null.
    d["hit"] = hit != hitAreas.end() ? corners(hit->second) : json(nullptr);
    return d;
}

}  // namespace

ordered_json inspect(const Engine& engine) {
    ordered_json line;
    line["event"] = "dump";
    line["scene"] = engine.sceneName();
    std::map<int, Bounds> hitAreas;
    for (const Engine::TouchTarget& t : engine.touchTargets()) hitAreas[t.object->id()] = t.hitArea;
    ordered_json objects = ordered_json::array();
    for (const SceneObject* o : engine.liveObjects()) objects.push_back(describe(*o, hitAreas));
    line["objects"] = std::move(objects);
    ordered_json overlays = ordered_json::array();
    for (const auto& overlay : engine.overlays()) overlay->describe(overlays, engine.camera());
    line["overlays"] = std::move(overlays);
    return line;
}

}  // namespace kel
