/*
 * Writes each trace record as one line of JSON, and nothing while no stream is set.
 */
#include "platform/engine/trace.h"

#include <ostream>

#include <nlohmann/json.hpp>

namespace kel {

void Trace::event(const std::string& name) { event(name, nlohmann::json::object()); }

void Trace::event(const std::string& name, const nlohmann::json& members) {
    if (!out_) return;
    nlohmann::ordered_json line{{"frame", frame_}, {"event", name}};
    // ordered_json keeps insertion order, so frame and event come first; a member with the same
    // key replaces the value there.
    for (auto it = members.begin(); it != members.end(); ++it) line[it.key()] = it.value();
    *out_ << line.dump() << '\n';
}

void Trace::line(const nlohmann::ordered_json& object) {
    if (!out_) return;
    nlohmann::ordered_json out{{"frame", frame_}};
    for (auto it = object.begin(); it != object.end(); ++it) out[it.key()] = it.value();
    *out_ << out.dump() << '\n';
}

}  // namespace kel
