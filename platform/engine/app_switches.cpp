/*
 * Keeps one bit per reason, so a reason reported twice still ends with one back().
 */
#include "platform/engine/app_switches.h"

#include "platform/engine/engine.h"

namespace kel {

void AppSwitches::away(AwayReason reason) {
    reasons_.set(static_cast<std::size_t>(reason));
    engine_.pause();
}

void AppSwitches::back(AwayReason reason) {
    reasons_.reset(static_cast<std::size_t>(reason));
    if (reasons_.none()) engine_.resume();
}

}  // namespace kel
