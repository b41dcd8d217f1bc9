#pragma once
#include "platform/engine/component.h"

namespace kel {

// Marks its object as the scene's back control: when the back key is pressed, the
// engine calls onBackKey() of the object's scripts, so that the control does what
// a touch of it does. Of several live and active marked objects, the one made last
// answers; with none, the back key does nothing.
class BackControl : public Cloneable<BackControl> {};

}  // namespace kel
