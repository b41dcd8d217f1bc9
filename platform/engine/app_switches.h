#pragma once
#include <bitset>

namespace kel {

class Engine;

// Why the app is away: it may be in the background, minimised and hidden at once
// (a platform reports each on its own), and it runs again only when none holds.
enum class AwayReason { Background, Minimised, Hidden };

// Pauses the engine when the app goes away for any reason and resumes it when the
// last reason has ended. Back ends feed it their own events (window, app, page).
class AppSwitches {
public:
    explicit AppSwitches(Engine& engine) : engine_(engine) {}

    void away(AwayReason reason);
    void back(AwayReason reason);
    bool away() const { return reasons_.any(); }

private:
    Engine& engine_;
    std::bitset<3> reasons_;
};

}  // namespace kel
