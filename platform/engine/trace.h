#pragma once
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kel {

// The headless trace: one JSON object a line on the given stream, each with the
// frame number and the event name. Disabled (the default) it writes nothing.
class Trace {
public:
    void enable(std::ostream& out) { out_ = &out; }
    bool enabled() const { return out_ != nullptr; }
    void setFrame(long frame) { frame_ = frame; }
    long frame() const { return frame_; }

    // Writes {"frame":F,"event":EVENT, ...members}. Where events come often or on the way to
    // the first frame, callers build the members only when enabled(): building them costs
    // as much whether or not the line is written.
    void event(const std::string& name);
    void event(const std::string& name, const nlohmann::json& members);
    // Writes a line as given, after adding "frame".
    void line(const nlohmann::ordered_json& object);

private:
    std::ostream* out_ = nullptr;
    long frame_ = 0;
};

}  // namespace kel
